/*
 * Resets the new-document record and checks only the file its current choice depends on.
 */
#include "Nbx4.FormInfo.NewFile.h"

#include <QFileInfo>

void TrecNbx4FormInfo_NewFile::SetToDefault()
{
    bTitleChanged = false;
    Choice = ChoiceBlank;
    Blank_PaperSetup.SetToDefault();
    Blank_TitleSetup.SetToDefault();
    Another_FileName.clear();
}

bool TrecNbx4FormInfo_NewFile::Check() const
{
    switch (Choice) {
    case ChoiceTemplate:
        // A folder or an empty name fails too.
        return QFileInfo(Template_FileName).isFile();
    case ChoiceAnother:
        return QFileInfo(Another_FileName).isFile();
    // Blank, like an unknown choice, needs no file.
    default:
        return true;
    }
}
