#pragma once
// Permissions stop root only in part: a read-only folder does not stop it. A test of what happens when
// a folder or file cannot be written runs that step as an ordinary user: while an object of this class
// lives, a process started as root acts with the effective user id of "nobody" (its saved user id stays
// root, so the destructor takes root back). Any other user stays as it is; permissions stop it already.
// The folders the step reaches must be open to others (read and search), as a user's would be.

#include <pwd.h>
#include <unistd.h>

class TNbx4RunAsOrdinaryUser
{
public:
    TNbx4RunAsOrdinaryUser()
    {
        if (geteuid() != 0) return;
        const passwd *AUser = getpwnam("nobody");
        FbDropped = seteuid(AUser ? AUser->pw_uid : 65534) == 0;
    }
    ~TNbx4RunAsOrdinaryUser()
    {
        if (FbDropped) (void)seteuid(0);
    }
    TNbx4RunAsOrdinaryUser(const TNbx4RunAsOrdinaryUser &) = delete;
    TNbx4RunAsOrdinaryUser &operator=(const TNbx4RunAsOrdinaryUser &) = delete;

    // Permissions now stop this process as they stop a user.
    bool Holds() const { return geteuid() != 0; }

private:
    bool FbDropped = false;
};
