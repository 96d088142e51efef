/*
 * Chooses folders by testing the disk at call time, so the same stored path can give different
 * results as folders come and go.
 */
#include "Nbx4.Basic.FileLocation.h"

#include "Nbx4.Basic.Services.h"

#include <QFileInfo>

QString TrecNbx4FileLocationInfo::GetUserDocFolder()
{
    return Nbx4StateFolder() + QStringLiteral("userdoc/");
}

void TrecNbx4FileLocationInfo::SetToDefault()
{
    const QString UserDoc = GetUserDocFolder();
    // Empty is allowed here; a later Check turns it into an existing "userdoc" folder or else the
    // state folder.
    const QString Folder = QFileInfo(UserDoc).isDir() ? UserDoc : QString();
    for (TNbx4PathString *P : {&Path_Nbxabc, &Path_Pdf, &Path_Image, &Path_Midi}) P->SetText(Folder);
}

QString TrecNbx4FileLocationInfo::GetValidPath(const QString &AFolder)
{
    QString Folder;
    if (!AFolder.isEmpty() && QFileInfo(AFolder).isDir())
        Folder = AFolder;
    else if (QFileInfo(GetUserDocFolder()).isDir())
        Folder = GetUserDocFolder();
    else
        Folder = Nbx4StateFolder();
    if (!Folder.endsWith(QLatin1Char('/'))) Folder += QLatin1Char('/');
    // The round trip through the stored type returns exactly what a field would keep.
    return TNbx4PathString::FromText(Folder).GetText();
}

void TrecNbx4FileLocationInfo::Check()
{
    for (TNbx4PathString *P : {&Path_Nbxabc, &Path_Pdf, &Path_Image, &Path_Midi})
        P->SetText(GetValidPath(P->GetText()));
}
