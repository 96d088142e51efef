#pragma once
// The score templates (files ".@nbxabc" in the folder "template" of the data folder and its
// sub-folders) and the built-in list of demonstration scores (files ".nbxabc" in the folder
// "demo"), as the new-file dialog and the demo menu show them.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// ---- Templates ------------------------------------------------------------------------------

// The template folder, with a trailing "/".
QString GetTemplateFolder();
// The template's file: empty for an empty name.
QString GetTemplateFileName(const QString &AName);
// The names (file names without folder and extension) of all templates, depth first, each
// folder's entries in name order; empty when there is no template folder.
QStringList ListTemplateNames();

// A template as the template dialogs list it: its name and the file it was found as.
struct TrecNbx4TemplateEntry
{
    QString Name;
    QString FileName;
};

// The user's template folder ("template" of the state folder, with a trailing "/"), where new
// templates are written, and the file a template of that name is written to (empty for an empty
// name).
QString GetUserTemplateFolder();
QString GetUserTemplateFileName(const QString &AName);
// The shipped templates (data folder), then the user's (state folder; not listed twice when both
// folders are one), each folder depth first as ListTemplateNames lists it.
std::vector<TrecNbx4TemplateEntry> ListTemplates();
// Template names refuse what a file name cannot hold on any desktop the templates travel to: the
// characters " * / : < > ? \ | and control characters; an empty name is refused too.
bool IsValidTemplateName(const QString &AName);

// ---- Demonstration scores -------------------------------------------------------------------

// The separator entry of the list.
inline constexpr char16_t Nbx4DemoFiles_Separator[] = u"---";

// The list in display order: 24 entries, of which 5 are separators and 19 are score names.
const QStringList &DemoFiles_GetList();
// The demo folder, with a trailing "/".
QString DemoFiles_GetFolder();
QString DemoFiles_GetFullFileName(const QString &AName);
// The number of the score at a list index among the scores (separators not counted); -1 for a
// separator or an index outside the list.
int32_t DemoFiles_ListIndexToFileIndex(int32_t AListIndex);
// The list index of the n-th score; -1 when there is none.
int32_t DemoFiles_FileIndexToListIndex(int32_t AFileIndex);
// The full file name of the n-th score; empty when there is none.
QString DemoFiles_GetFileName(int32_t AFileIndex);
// The name equals the full file name of one of the scores, without regard to case.
bool DemoFiles_IsDemoFile(const QString &AFileName);

// The file name has the score extension ".nbxabc", without regard to case.
bool IsScoreFileName(const QString &AFileName);
