#pragma once
// Permissions stop root only in part: a read-only folder does not stop it. A test of what happens when
// a folder or file cannot be written runs that step as an ordinary user: while an object of this class
// lives, a process started as root acts as "nobody" with nobody's group and no supplementary group
// (root's real and saved ids stay, so the destructor takes root back). The change holds for every
// thread of the process (the C library applies it to all of them), as it would for a user's program:
// the window's background writes meet the same permissions as its own. A restore that fails stops the
// test program at once: nothing may go on with rights it does not expect. Any other user stays as it
// is; permissions stop it already. The folders the step reaches must be open to others (read and
// search), as a user's would be. The system makes a process that changes its user non-dumpable (no
// core file after a crash); the destructor gives it back the dumpable state it had, so that a later
// crash of the test program still leaves a core.

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

class TNbx4RunAsOrdinaryUser
{
public:
    TNbx4RunAsOrdinaryUser()
    {
        if (geteuid() != 0) return;
        FDumpable = prctl(PR_GET_DUMPABLE);
        const passwd *AUser = getpwnam("nobody");
        const uid_t AUid = AUser ? AUser->pw_uid : 65534;
        const gid_t AGid = AUser ? AUser->pw_gid : 65534;
        const int ACount = getgroups(0, nullptr);
        FGroups.resize(size_t(ACount > 0 ? ACount : 0));
        if (ACount < 0 || getgroups(ACount, FGroups.data()) != ACount) return;
        FEgid = getegid();
        // The groups first: only root may change them.
        if (setgroups(1, &AGid) != 0) return;
        FbGroupsChanged = true;
        if (setegid(AGid) != 0) return;
        FbGroupChanged = true;
        FbDropped = seteuid(AUid) == 0;
    }
    ~TNbx4RunAsOrdinaryUser()
    {
        bool bRestored = true;
        if (FbDropped) bRestored = seteuid(0) == 0;
        if (bRestored && FbGroupChanged) bRestored = setegid(FEgid) == 0;
        if (bRestored && FbGroupsChanged) bRestored = setgroups(FGroups.size(), FGroups.data()) == 0;
        if (!bRestored) {
            std::fputs("TNbx4RunAsOrdinaryUser: root's user and groups could not be taken back; stopping.\n", stderr);
            std::abort();
        }
        if (FDumpable >= 0) prctl(PR_SET_DUMPABLE, FDumpable);
    }
    TNbx4RunAsOrdinaryUser(const TNbx4RunAsOrdinaryUser &) = delete;
    TNbx4RunAsOrdinaryUser &operator=(const TNbx4RunAsOrdinaryUser &) = delete;

    // Permissions now stop this process as they stop a user.
    bool Holds() const { return geteuid() != 0; }

private:
    int FDumpable = -1; // before the change; -1 when nothing was changed
    bool FbDropped = false;
    bool FbGroupChanged = false;
    bool FbGroupsChanged = false;
    gid_t FEgid = 0;
    std::vector<gid_t> FGroups;
};
