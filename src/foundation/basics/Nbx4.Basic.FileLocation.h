#pragma once
// The folders that the file dialogs last used, kept in the application options (and copied into
// the run-time options at start-up). Each is an ANSI short string of at most 250 bytes and ends
// with "/".

#include "Nbx4.Basic.StoredStrings.h"

#include <QString>

using TNbx4PathString = TNbx4ShortString<250>;

struct TrecNbx4FileLocationInfo
{
    TNbx4PathString Path_Nbxabc; // scores
    TNbx4PathString Path_Pdf; // PDF and word-processor exports
    TNbx4PathString Path_Image;
    TNbx4PathString Path_Midi;

    // Every folder: the "userdoc" folder of the state folder when it exists, else empty.
    void SetToDefault();
    // Every folder replaced by GetValidPath of itself.
    void Check();
    // The folder itself when it exists, else the "userdoc" folder of the state folder when that
    // exists, else the state folder; with a trailing "/" and cut to what the stored string holds.
    static QString GetValidPath(const QString &AFolder);
    // The "userdoc" folder of the state folder, with a trailing "/".
    static QString GetUserDocFolder();

    bool operator==(const TrecNbx4FileLocationInfo &) const = default;
};
