#pragma once
// What the new-document command asks for: a blank document (its paper and title block), a
// document from a template, or a new document made from another score (its settings kept, its
// content removed).

#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.Basic.DocOptions.h"

#include <QString>

#include <cstdint>

struct TrecNbx4FormInfo_NewFile
{
    enum : int32_t { ChoiceBlank = 0, ChoiceTemplate = 1, ChoiceAnother = 2 };

    // The user changed the title block: a blank document made with it counts as modified.
    bool bTitleChanged = false;
    int32_t Choice = ChoiceBlank;
    TrecNbx4DocOptionsParam_Paper Blank_PaperSetup;
    TrecNbx4SectionTitleBuffer Blank_TitleSetup;
    QString Template_FileName;
    QString Another_FileName;

    TrecNbx4FormInfo_NewFile() { SetToDefault(); }
    // Everything but the template's name back to a blank document on the default paper.
    void SetToDefault();
    // False when the chosen template or other file does not exist.
    bool Check() const;
};
