// The context menus: one for each edit mode (the right button in the page view, and the "更多功能"
// button of the mode's tool bar), and the text view's own. Each menu is one table: submenus,
// separators and items, every item a named action running one command of the window.
//
// The keys after an item's caption are reminders of the keys that run the same command in that mode;
// they are shown only and never fire from these menus, so a digit or a letter shown here cannot take
// a key from typing. The text view's items are the exception: their keys are real in the text view.

#include "Nbx4.Form.Main.h"

#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <vector>

namespace {

// Builds the window's context menus from constant tables and holds several window commands, some
// of them run from those menus. CreatePopupMenus gives each mode's table to FillContextMenu, which
// walks it once with a stack of open submenus and ties every item to a lambda calling one window
// method. On a click that lambda either hands the item's command text to ContextMenuCommandSeam,
// if one is set, or runs the method. ContextMenuOfEditMode later finds the menus by the names they
// were created under, so the strings in both places must agree. Further down, the editing methods
// describe their change as a TrecNbx4Command and leave applying it to ApplyCommand.
constexpr uint8_t cNone = 0;
// Modifier bits for the items that replay a key press instead of calling an operation. They are
// combined with |, so the item for Ctrl+Shift+Left passes cCtrl | cShift to KeyDown_ExtendMode,
// while a plain Delete passes cNone.
constexpr uint8_t cShift = kssShift;
constexpr uint8_t cCtrl = kssCtrl;
// Used by the layout table's Alt+F2 item, which passes Nbx4VK::F1 + 1 as the key: the function
// keys are reached by counting on from F1, so + 1 is F2 and the page table's + 4 is F5.
constexpr uint8_t cAlt = kssAlt;

// Tells FillContextMenu what to do with an entry and so which of its fields are read. A table is a
// flat list, and nesting exists only through the order of the mekSub and mekEnd entries, which
// works like a pair of brackets: the compiler does not check that they balance.
enum TMenuEntryKind : uint8_t
{
    // The one kind that becomes a named, clickable action and the one for which Key, Command and
    // Run are read. It is also the default kind of an entry, so an entry written without a kind
    // counts as an item.
    mekItem,
    mekSub, // opens a submenu: the entries up to its mekEnd
    // Closes the innermost open submenu. Each mekSub needs its own; if one is left out, the
    // entries that follow silently land inside the submenu that was meant to be finished.
    mekEnd,
    // Reads no other field. The line goes into whichever menu is open at that point, so a
    // separator between a mekSub and its mekEnd divides the submenu and not its parent.
    mekSeparator,
    mekLabel // a disabled caption heading the items after it
};

using TRunItem = bool (*)(TFormNbx4Main &);

// One row of a menu table. It is an aggregate filled by position in the helper functions below, so
// the order of the fields matters: inserting or moving one means changing Item, Sub and Label as
// well. The strings are held as bare pointers and not copied, which is fine for the literals used
// here but would not be for text built at run time.
struct TrecMenuEntry
{
    // Comes first so that End and Separator can give the kind alone and let every other field take
    // its default.
    TMenuEntryKind Kind = mekItem;
    // Read as Latin-1, so it has to stay plain ASCII like the names in use. Each table has its own
    // prefix, which lets one command appear in several modes as separate actions with their own
    // captions and keys, for example mnuPopStandard_Undo and mnuPopExtend_Undo.
    const char *Name = ""; // the object name of the action or submenu
    // A UTF-16 literal, so the Chinese text does not depend on the compiler's narrow character
    // set. Qt treats an ampersand in a menu text as the mark of an access key, so a literal one
    // would have to be doubled.
    const char16_t *Caption = u"";
    // Text only, and empty when the item has no key. It belongs to the row and not to the command,
    // because the same command can have different keys in different modes:
    // Operation_AddAttachText_CaretOrHighlight_WithDialog shows Alt+F5 in the standard table and
    // F5 in the extend table.
    const char16_t *Key = u""; // the reminder shown after the caption
    // Plain text that is not parsed and not checked against Run, so both must be changed together.
    // It need not list every argument: "WithinEdit_Transpose(12,True)" stands for the call
    // WithinEdit_Transpose(12, true, false), and "KeyDown_LayoutMode(Alt+F2)" names the key
    // instead of the two values passed.
    const char *Command = ""; // what the item runs, as ContextMenuCommandSeam reports it
    // A plain function pointer, so the lambdas in the tables must capture nothing; they reach the
    // window through their parameter. It stays null for submenus, ends, separators and labels. The
    // click handler calls it without testing it, so every mekItem row must supply one.
    TRunItem Run = nullptr;
};

// Takes all five values without defaults, so a row has to state that it has no key by passing u"",
// and a forgotten command text or lambda is a compile error instead of a dead menu item.
constexpr TrecMenuEntry Item(const char *AName, const char16_t *ACaption, const char16_t *AKey, const char *ACommand, TRunItem ARun)
{
    return {mekItem, AName, ACaption, AKey, ACommand, ARun};
}
// Opens a submenu for the rows that follow, up to the matching End. Key, Command and Run keep
// their defaults because a submenu title is not connected to any command; a key given here would
// not be shown, since the title goes to Qt without CaptionWithKey.
constexpr TrecMenuEntry Sub(const char *AName, const char16_t *ACaption) { return {mekSub, AName, ACaption}; }
// Must appear once for each Sub, after the last row of that submenu. When submenus nest,
// consecutive End rows close them from the inside out.
constexpr TrecMenuEntry End() { return {mekEnd}; }
constexpr TrecMenuEntry Separator() { return {mekSeparator}; }
// The empty string fills the Name position so that the caption lands in the third field. The name
// is not read for a label, so the resulting action cannot be looked up by name.
constexpr TrecMenuEntry Label(const char16_t *ACaption) { return {mekLabel, "", ACaption}; }

using M = TFormNbx4Main;

// ---- The standard mode ------------------------------------------------------------------------------

const TrecMenuEntry StandardEntries[] = {
    Item("mnuPopStandard_ToggleAuxInfo", u"切换辅助信息", u"F9", "Operation_ToggleAuxInfoVisible_NoneOrDefault",
        [](M &F) { return F.Operation_ToggleAuxInfoVisible_NoneOrDefault(); }),
    Item("mnuPopStandard_ToggleJustifyHorzAll", u"切换两端对齐", u"F10", "Operation_ToggleParagraphJustifyHorz_All",
        [](M &F) { return F.Operation_ToggleParagraphJustifyHorz_All(false); }),
    Item("mnuPopStandard_ToExtendMode", u"切换到扩展模式", u"F1", "Operation_ToggleEditMode_StandardAndExtend",
        [](M &F) { return F.Operation_ToggleEditMode_StandardAndExtend(); }),
    Item("mnuPopStandard_ToLayoutMode", u"切换到排版模式", u"Ctrl+F4", "Operation_SetEditMode(emLayout)",
        [](M &F) { return F.Operation_SetEditMode(emLayout); }),
    Separator(),
    Item("mnuPopStandard_ZoomIn", u"放大", u"Ctrl+=", "Operation_Zoom(False)", [](M &F) { return F.Operation_Zoom(false); }),
    Item("mnuPopStandard_ZoomOut", u"缩小", u"Ctrl+-", "Operation_Zoom(True)", [](M &F) { return F.Operation_Zoom(true); }),
    Separator(),
    Item("mnuPopStandard_EditTitleBlock", u"设置标题…", u"F11", "Operation_EditTitleBlock(-1)",
        [](M &F) { return F.Operation_EditTitleBlock(-1); }),
    Item("mnuPopStandard_AddLyricVerse", u"添加歌词…", u"F8", "Operation_AddLyricVerse_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopStandard_Play", u"播放", u"Ctrl+F9", "Operation_Play", [](M &F) { return F.Operation_Play(); }),
    Separator(),
    Sub("mnuPopStandard_Insert", u"插入"),
    Item("mnuPopStandard_Insert_Note", u"音符…", u"", "Operation_InsertNote_WithDialog",
        [](M &F) { return F.Operation_InsertNote_WithDialog(); }),
    Item("mnuPopStandard_Insert_Barline", u"小节线…", u"Ctrl+I", "Operation_InsertBarline_WithDialog",
        [](M &F) { return F.Operation_InsertBarline_WithDialog(); }),
    Item("mnuPopStandard_Insert_Meter", u"拍号…", u"Ctrl+M", "Operation_InsertMeter_WithDialog",
        [](M &F) { return F.Operation_InsertMeter_WithDialog(); }),
    Item("mnuPopStandard_Insert_AccompMarker", u"伴奏记号…", u"", "Operation_InsertAccompMarker_WithDialog",
        [](M &F) { return F.Operation_InsertAccompMarker_WithDialog(); }),
    Item("mnuPopStandard_Insert_Text", u"标准文字…", u"F5", "Operation_InsertText_WithDialog",
        [](M &F) { return F.Operation_InsertText_WithDialog(); }),
    Item("mnuPopStandard_Insert_Return", u"段落标记…", u"", "Operation_InsertReturn_WithDialog",
        [](M &F) { return F.Operation_InsertReturn_WithDialog(); }),
    End(),
    Sub("mnuPopStandard_Add", u"添加"),
    Item("mnuPopStandard_Add_AttachText", u"特殊文字…", u"Alt+F5", "Operation_AddAttachText_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopStandard_Add_AttachText_Simple", u"特殊文字(简易)…", u"Ctrl+T",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0); }),
    Item("mnuPopStandard_Add_AttachExtend", u"扩展符号…", u"Alt+F7",
        "Operation_AddAttachExtend_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopStandard_Add_AttachExtend_Simple", u"扩展符号(简易)…", u"Ctrl+Q",
        "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8)",
        [](M &F) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); }),
    Item("mnuPopStandard_Add_GeneralLine", u"通用线条…", u"Ctrl+L",
        "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog",
        [](M &F) { return F.Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(); }),
    Item("mnuPopStandard_Add_TextWithFrame", u"带框文字…", u"Ctrl+F",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(5)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(5); }),
    Item("mnuPopStandard_Add_ChordName", u"和弦名称…", u"Ctrl+W",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(3)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(3); }),
    Item("mnuPopStandard_Add_NoteWithCircle", u"圆圈音符…", u"Ctrl+D",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(6)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(6); }),
    Separator(),
    Item("mnuPopStandard_Add_KeyChange", u"转调标记…", u"Ctrl+K", "Operation_AddKeyChange_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddKeyChange_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopStandard_Add_TempoChange", u"速度表情…", u"Ctrl+J", "Operation_AddTempoChange_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddTempoChange_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopStandard_Add_BarNumber_Selection", u"小节序号-批量…", u"Ctrl+B", "Operation_AddBarNumber_Selection_WithDialog",
        [](M &F) { return F.Operation_AddBarNumber_Selection_WithDialog(); }),
    Item("mnuPopStandard_Add_BarNumber_Caret", u"小节序号-单独", u"Ctrl+Shift+B", "Operation_AddBarNumber_Caret",
        [](M &F) { return F.Operation_AddBarNumber_Caret(); }),
    End(),
    Item("mnuPopStandard_ConvertToLongRest", u"转换成长休止…", u"Ctrl+R",
        "Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog",
        [](M &F) { return F.Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog(); }),
    Item("mnuPopStandard_DeleteReturnOfCaretLine", u"删除行末回车", u"Ctrl+Y", "Operation_DeleteReturnOfCaretLine",
        [](M &F) { return F.Operation_DeleteReturnOfCaretLine(); }),
    Item("mnuPopStandard_EditCurrParagraphAttribute", u"编辑段落属性…", u"Alt+Enter", "Operation_EditCurrParagraphAttribute",
        [](M &F) { return F.Operation_EditCurrParagraphAttribute(false); }),
    Item("mnuPopStandard_PopupBraceMenu", u"弹出多声部菜单", u"F7", "DropdownMenu_Brace",
        [](M &F) { return F.PopupBraceMenuUnderMultiPartButton(); }),
    Separator(),
    Item("mnuPopStandard_Undo", u"撤消", u"Ctrl+Z", "Operation_Undo", [](M &F) { return F.Operation_Undo(); }),
    Item("mnuPopStandard_SelectAll", u"全选", u"Ctrl+A", "Operation_SelectAll", [](M &F) { return F.Operation_SelectAll(); }),
    Item("mnuPopStandard_Copy", u"复制", u"Ctrl+C", "Operation_Clipboard_Copy", [](M &F) { return F.Operation_Clipboard_Copy(); }),
    Item("mnuPopStandard_Cut", u"剪切", u"Ctrl+X", "Operation_Clipboard_Cut", [](M &F) { return F.Operation_Clipboard_Cut(); }),
    Item("mnuPopStandard_Paste", u"粘贴", u"Ctrl+V", "Operation_Clipboard_Paste",
        [](M &F) { return F.Operation_Clipboard_Paste(); }),
    Item("mnuPopStandard_Delete", u"删除", u"Delete", "Operation_Delete_StandardMode(False)",
        [](M &F) { return F.Operation_Delete_StandardMode(false); }),
    Separator(),
    Sub("mnuPopStandard_Cleanup", u"清理"),
    Item("mnuPopStandard_Cleanup_All", u"清空全部内容", u"", "Operation_Cleanup_ForMakeTemplate",
        [](M &F) { return F.Operation_Cleanup_ForMakeTemplate(); }),
    Item("mnuPopStandard_Cleanup_OutOfPage", u"清除所有超出页面的符号", u"", "Operation_Cleanup_OutOfPage",
        [](M &F) { return F.Operation_Cleanup_OutOfPage(); }),
    Item("mnuPopStandard_Cleanup_Lyrics", u"清除全部歌词", u"", "Operation_Cleanup_Section_Lyrics",
        [](M &F) { return F.Operation_Cleanup_Section_Lyrics(); }),
    Item("mnuPopStandard_Cleanup_Attachments", u"清除全部Attachments符号", u"", "Operation_Cleanup_Section_Attachments",
        [](M &F) { return F.Operation_Cleanup_Section_Attachments(); }),
    Item("mnuPopStandard_Cleanup_Page", u"清除全部页面符号", u"", "Operation_Cleanup_Section_Page",
        [](M &F) { return F.Operation_Cleanup_Section_Page(); }),
    Item("mnuPopStandard_Cleanup_MergeAllLyricVerses", u"合并歌词段落", u"Ctrl+Shift+F8", "Operation_MergeAllLyricVerses",
        [](M &F) { return F.Operation_MergeAllLyricVerses(); }),
    Item("mnuPopStandard_Cleanup_AttachmentsTooFar", u"修正偏离太远的Attachments符号", u"",
        "Operation_CheckAllAttachments_TooFar", [](M &F) { return F.Operation_CheckAllAttachments_TooFar(); }),
    End(),
};

// ---- The extend mode --------------------------------------------------------------------------------

const TrecMenuEntry ExtendEntries[] = {
    Item("mnuPopExtend_ToggleAuxInfo", u"切换辅助信息", u"F9", "Operation_ToggleAuxInfoVisible_NoneOrDefault",
        [](M &F) { return F.Operation_ToggleAuxInfoVisible_NoneOrDefault(); }),
    Item("mnuPopExtend_ToggleJustifyHorzAll", u"切换两端对齐", u"F10", "Operation_ToggleParagraphJustifyHorz_All",
        [](M &F) { return F.Operation_ToggleParagraphJustifyHorz_All(false); }),
    Item("mnuPopExtend_ToStandardMode", u"切换到标准模式", u"F1", "Operation_ToggleEditMode_StandardAndExtend",
        [](M &F) { return F.Operation_ToggleEditMode_StandardAndExtend(); }),
    Separator(),
    Item("mnuPopExtend_ZoomIn", u"放大", u"Ctrl+=", "Operation_Zoom(False)", [](M &F) { return F.Operation_Zoom(false); }),
    Item("mnuPopExtend_ZoomOut", u"缩小", u"Ctrl+-", "Operation_Zoom(True)", [](M &F) { return F.Operation_Zoom(true); }),
    Separator(),
    Item("mnuPopExtend_Undo", u"撤消", u"Ctrl+Z", "Operation_Undo", [](M &F) { return F.Operation_Undo(); }),
    Item("mnuPopExtend_Copy", u"复制", u"Ctrl+C", "Operation_Clipboard_Copy", [](M &F) { return F.Operation_Clipboard_Copy(); }),
    Item("mnuPopExtend_Cut", u"剪切", u"Ctrl+X", "Operation_Clipboard_Cut", [](M &F) { return F.Operation_Clipboard_Cut(); }),
    Item("mnuPopExtend_Paste", u"粘贴", u"Ctrl+V", "Operation_Clipboard_Paste", [](M &F) { return F.Operation_Clipboard_Paste(); }),
    // What Delete does in this mode.
    Item("mnuPopExtend_Delete", u"删除", u"Delete", "KeyDown_ExtendMode(Delete)",
        [](M &F) { return F.KeyDown_ExtendMode(Nbx4VK::Delete, cNone); }),
    Separator(),
    Sub("mnuPopExtend_Note", u"高亮的音符"),
    Item("mnuPopExtend_Note_ToggleHide", u"切换隐藏", u"Ctrl+H", "Operation_ToggleHideLevel_Highlight",
        [](M &F) { return F.Operation_ToggleHideLevel_Highlight(); }),
    Sub("mnuPopExtend_Note_ChangeTo", u"改成其他符号"),
    Item("mnuPopExtend_Note_ChangeTo_Drum", u"扩展符号作为锣鼓经…", u"Ctrl+G",
        "Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog",
        [](M &F) { return F.Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(); }),
    Item("mnuPopExtend_Note_ChangeTo_HideAndAddExtend", u"隐藏并添加扩展符号…", u"Ctrl+M",
        "Operation_HideAndAddExtendSymbol_Highlight_WithDialog",
        [](M &F) { return F.Operation_HideAndAddExtendSymbol_Highlight_WithDialog(); }),
    Item("mnuPopExtend_Note_ChangeTo_AttachBranch", u"隐藏并转为临时声部", u"Ctrl+Y",
        "Operation_HideAndConvertToAttachBranch_Highlight",
        [](M &F) { return F.Operation_HideAndConvertToAttachBranch_Highlight(); }),
    End(),
    Sub("mnuPopExtend_Note_Attachments", u"多符号操作"),
    Item("mnuPopExtend_Note_Attachments_Copy", u"复制", u"Ctrl+Shift+C",
        "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy",
        [](M &F) { return F.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(); }),
    Item("mnuPopExtend_Note_Attachments_Cut", u"剪切", u"Ctrl+Shift+X",
        "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut",
        [](M &F) { return F.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(); }),
    Item("mnuPopExtend_Note_Attachments_Paste", u"粘贴", u"Ctrl+Shift+V",
        "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste",
        [](M &F) { return F.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste(); }),
    // The moves are the extend mode's keys on a highlighted basic symbol.
    Sub("mnuPopExtend_Note_Attachments_Move", u"移动"),
    Item("mnuPopExtend_Note_Attachments_Move_Left", u"向左", u"Ctrl+Shift+Left", "KeyDown_ExtendMode(Ctrl+Shift+Left)",
        [](M &F) { return F.KeyDown_ExtendMode(Nbx4VK::Left, cCtrl | cShift); }),
    Item("mnuPopExtend_Note_Attachments_Move_Right", u"向右", u"Ctrl+Shift+Right", "KeyDown_ExtendMode(Ctrl+Shift+Right)",
        [](M &F) { return F.KeyDown_ExtendMode(Nbx4VK::Right, cCtrl | cShift); }),
    Item("mnuPopExtend_Note_Attachments_Move_Up", u"向上", u"Ctrl+Shift+Up", "KeyDown_ExtendMode(Ctrl+Shift+Up)",
        [](M &F) { return F.KeyDown_ExtendMode(Nbx4VK::Up, cCtrl | cShift); }),
    Item("mnuPopExtend_Note_Attachments_Move_Down", u"向下", u"Ctrl+Shift+Down", "KeyDown_ExtendMode(Ctrl+Shift+Down)",
        [](M &F) { return F.KeyDown_ExtendMode(Nbx4VK::Down, cCtrl | cShift); }),
    End(),
    Item("mnuPopExtend_Note_Attachments_Remove", u"删除", u"Ctrl+Shift+Delete",
        "Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight",
        [](M &F) { return F.Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight(); }),
    End(),
    Separator(),
    Item("mnuPopExtend_Note_AddKeyChange", u"添加转调标记…", u"Ctrl+K", "Operation_AddKeyChange_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddKeyChange_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_AddTempoChange", u"添加速度表情…", u"Ctrl+J",
        "Operation_AddTempoChange_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddTempoChange_CaretOrHighlight_WithDialog(); }),
    Separator(),
    Label(u"添加："),
    Item("mnuPopExtend_Note_Add_LyricVerse", u"-->歌词段落…", u"F8", "Operation_AddLyricVerse_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_AttachArc", u"-->特殊弧线…", u"", "Operation_AddAttachArc_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachArc_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_AttachFangZi", u"-->特殊房子…", u"", "Operation_AddAttachFangZi_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachFangZi_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_AttachText", u"-->特殊文字…", u"F5", "Operation_AddAttachText_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_AttachDynamic", u"-->渐强渐弱…", u"",
        "Operation_AddAttachDynamic_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachDynamic_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_AttachOften", u"-->特殊记号…", u"", "Operation_AddAttachOften_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachOften_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_AttachExtend", u"-->扩展符号…", u"F7", "Operation_AddAttachExtend_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_AttachBranch", u"-->临时声部…", u"", "Operation_AddAttachBranch_Normal(True)",
        [](M &F) { return F.Operation_AddAttachBranch_Normal(true); }),
    Item("mnuPopExtend_Note_Add_AttachText_Simple", u"-->特殊文字(简易)…", u"Ctrl+T",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0); }),
    Item("mnuPopExtend_Note_Add_AttachExtend_Simple", u"-->扩展符号(简易)…", u"Ctrl+Q",
        "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8)",
        [](M &F) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); }),
    Item("mnuPopExtend_Note_Add_AttachBrace", u"-->连谱号…", u"Ctrl+E", "Operation_AddAttachBrace_CaretOrHighlight_WithDialog",
        [](M &F) { return F.Operation_AddAttachBrace_CaretOrHighlight_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_GeneralLine", u"-->通用线条…", u"Ctrl+L",
        "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog",
        [](M &F) { return F.Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(); }),
    Item("mnuPopExtend_Note_Add_TextWithFrame", u"-->带框文字…", u"Ctrl+F",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(5)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(5); }),
    Item("mnuPopExtend_Note_Add_ChordName", u"-->和弦名称…", u"Ctrl+W",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(3)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(3); }),
    Item("mnuPopExtend_Note_Add_NoteWithCircle", u"-->圆圈音符…", u"Ctrl+D",
        "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(6)",
        [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(6); }),
    Item("mnuPopExtend_Note_Add_VertWaveline", u"-->琶音记号", u"Ctrl+P", "Operation_AddVertWaveline_Highlight",
        [](M &F) { return F.Operation_AddVertWaveline_Highlight(); }),
    Item("mnuPopExtend_Note_Add_HorzWaveline", u"-->波浪线", u"Ctrl+B", "Operation_AddHorzWaveline_Highlight",
        [](M &F) { return F.Operation_AddHorzWaveline_Highlight(); }),
    Item("mnuPopExtend_Note_Add_VertLine", u"-->竖线", u"Ctrl+I", "Operation_AddVertLine_Highlight",
        [](M &F) { return F.Operation_AddVertLine_Highlight(); }),
    Item("mnuPopExtend_Note_Add_GuZhengSymbol", u"-->古筝花指", u"Ctrl+Alt+H",
        "Operation_AddGuZhengSymbol_Highlight_WithDialog",
        [](M &F) { return F.Operation_AddGuZhengSymbol_Highlight_WithDialog(); }),
    End(),
    Sub("mnuPopExtend_Lyric", u"高亮的歌词"),
    Item("mnuPopExtend_Lyric_EditLyric", u"编辑单个歌词…", u"Shift+F8", "EditHighlight_Lyric",
        [](M &F) { return F.EditHighlight_Lyric(); }),
    Item("mnuPopExtend_Lyric_EditLyricVerse", u"编辑歌词段落…", u"F8", "EditHighlight_LyricVerse",
        [](M &F) { return F.EditHighlight_LyricVerse(); }),
    Separator(),
    Item("mnuPopExtend_Lyric_MoveLeft", u"歌词左移", u"Ctrl+Left", "Operation_MoveLyrics(-1,True)",
        [](M &F) { return F.Operation_MoveLyrics(-1, true); }),
    Item("mnuPopExtend_Lyric_MoveRight", u"歌词右移", u"Ctrl+Right", "Operation_MoveLyrics(-1,False)",
        [](M &F) { return F.Operation_MoveLyrics(-1, false); }),
    Item("mnuPopExtend_Lyric_BreakLyricVerse", u"从此处分解歌词段落", u"Alt+Right", "Operation_BreakHighlightLyricVerse",
        [](M &F) { return F.Operation_BreakHighlightLyricVerse(false); }),
    Sub("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation", u"垂直移动歌词段落(在本行内)"),
    Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up", u"向上", u"Ctrl+Up",
        "Operation_AdjustHighlightedLyricVerseVertLocation(-0.5)",
        [](M &F) { return F.Operation_AdjustHighlightedLyricVerseVertLocation(-0.5f, false); }),
    Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down", u"向下", u"Ctrl+Down",
        "Operation_AdjustHighlightedLyricVerseVertLocation(0.5)",
        [](M &F) { return F.Operation_AdjustHighlightedLyricVerseVertLocation(0.5f, false); }),
    Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", u"向上-细调", u"Ctrl+Shift+Up",
        "Operation_AdjustHighlightedLyricVerseVertLocation(-0.1)",
        [](M &F) { return F.Operation_AdjustHighlightedLyricVerseVertLocation(-0.1f, false); }),
    Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", u"向下-细调", u"Ctrl+Shift+Down",
        "Operation_AdjustHighlightedLyricVerseVertLocation(0.1)",
        [](M &F) { return F.Operation_AdjustHighlightedLyricVerseVertLocation(0.1f, false); }),
    End(),
    Item("mnuPopExtend_Lyric_MergeToLeftLyric", u"合并到左侧歌词(一音多字)", u"Shift+Left", "Operation_MergeLyric_Highlight",
        [](M &F) { return F.Operation_MergeLyric_Highlight(); }),
    Separator(),
    Item("mnuPopExtend_Lyric_AddHuaKuoHao_Right", u"添加花括号-右", u"Ctrl+E",
        "Operation_AddAttachBrace_HuaKuoHao_Highlight(False)",
        [](M &F) { return F.Operation_AddAttachBrace_HuaKuoHao_Highlight(false); }),
    Item("mnuPopExtend_Lyric_AddHuaKuoHao_Left", u"添加花括号-左", u"Ctrl+Shift+E",
        "Operation_AddAttachBrace_HuaKuoHao_Highlight(True)",
        [](M &F) { return F.Operation_AddAttachBrace_HuaKuoHao_Highlight(true); }),
    Sub("mnuPopExtend_Lyric_AddBiaoDian", u"添加标点"),
    Item("mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", u"全角逗号", u"1", "Operation_Lyric_AddBiaoDian_Highlight(1)",
        [](M &F) { return F.Operation_Lyric_AddBiaoDian_Highlight(1); }),
    Item("mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao", u"全角句号", u"2", "Operation_Lyric_AddBiaoDian_Highlight(2)",
        [](M &F) { return F.Operation_Lyric_AddBiaoDian_Highlight(2); }),
    Item("mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao", u"全角惊叹号", u"3",
        "Operation_Lyric_AddBiaoDian_Highlight(3)", [](M &F) { return F.Operation_Lyric_AddBiaoDian_Highlight(3); }),
    Item("mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao", u"半角逗号", u"4", "Operation_Lyric_AddBiaoDian_Highlight(4)",
        [](M &F) { return F.Operation_Lyric_AddBiaoDian_Highlight(4); }),
    Item("mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao", u"半角句号", u"5", "Operation_Lyric_AddBiaoDian_Highlight(5)",
        [](M &F) { return F.Operation_Lyric_AddBiaoDian_Highlight(5); }),
    Item("mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", u"半角惊叹号", u"6",
        "Operation_Lyric_AddBiaoDian_Highlight(6)", [](M &F) { return F.Operation_Lyric_AddBiaoDian_Highlight(6); }),
    Separator(),
    Item("mnuPopExtend_Lyric_AddBiaoDian_Remove", u"删除标点", u"0", "Operation_Lyric_AddBiaoDian_Highlight(0)",
        [](M &F) { return F.Operation_Lyric_AddBiaoDian_Highlight(0); }),
    End(),
    Item("mnuPopExtend_Lyric_AddPrefix", u"添加前缀", u"Q", "Operation_Lyric_AddPrefix_Highlight",
        [](M &F) { return F.Operation_Lyric_AddPrefix_Highlight(); }),
    End(),
    Sub("mnuPopExtend_Brace", u"高亮的连谱号"),
    Item("mnuPopExtend_Brace_Update", u"修正位置和长度", u"A", "Operation_System_UpdateBrace_Highlight",
        [](M &F) { return F.Operation_System_UpdateBrace_Highlight(); }),
    Item("mnuPopExtend_Brace_AddSolidLineToBarline", u"添加贯通小节线", u"B",
        "Operaiton_AddSolidlineToBarline_FromBrace_Highlight",
        [](M &F) { return F.Operaiton_AddSolidlineToBarline_FromBrace_Highlight(); }),
    Item("mnuPopExtend_Brace_AddRepeatDots", u"添加反复圆点", u"C", "Operation_System_AddRepeatDotsToBrace_Highlight",
        [](M &F) { return F.Operation_System_AddRepeatDotsToBrace_Highlight(); }),
    Item("mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots", u"删除贯通小节线和反复圆点", u"D",
        "Operation_System_RemoveSolidLinesAndRepeatDots_Highlight",
        [](M &F) { return F.Operation_System_RemoveSolidLinesAndRepeatDots_Highlight(); }),
    Separator(),
    Item("mnuPopExtend_Brace_AddExtraLine_1Part", u"添加出头线-1个声部", u"E",
        "Operation_System_AddExtraLineToBrace_Highlight(1)",
        [](M &F) { return F.Operation_System_AddExtraLineToBrace_Highlight(1); }),
    Item("mnuPopExtend_Brace_AddExtraLine_2Part", u"添加出头线-2个声部", u"F",
        "Operation_System_AddExtraLineToBrace_Highlight(2)",
        [](M &F) { return F.Operation_System_AddExtraLineToBrace_Highlight(2); }),
    Item("mnuPopExtend_Brace_RemoveExtraLine", u"取消出头线", u"G", "Operation_System_AddExtraLineToBrace_Highlight(0)",
        [](M &F) { return F.Operation_System_AddExtraLineToBrace_Highlight(0); }),
    Item("mnuPopExtend_Brace_AddVertLine", u"添加竖线", u"I", "Operation_AddVertLineToBrace_Highlight",
        [](M &F) { return F.Operation_AddVertLineToBrace_Highlight(); }),
    End(),
    Sub("mnuPopExtend_AttachBranch", u"高亮的临时声部"),
    Item("mnuPopExtend_AttachBranch_CopyContent", u"复制内容", u"Ctrl+Q",
        "Operation_CopyAttachBranchToInternalClipboard_Highlight",
        [](M &F) { return F.Operation_CopyAttachBranchToInternalClipboard_Highlight(); }),
    Item("mnuPopExtend_AttachBranch_ConvertToSecondVerseMelody", u"转换为第二段临时旋律", u"Ctrl+Y",
        "Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight",
        [](M &F) { return F.Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight(); }),
    Separator(),
    Item("mnuPopExtend_AttachBranch_AdjustWidth_Inc", u"增大宽度", u"",
        "Operation_AdjustWidthOfAttachBranch_Highlight(1.0)",
        [](M &F) { return F.Operation_AdjustWidthOfAttachBranch_Highlight(1.0f); }),
    Item("mnuPopExtend_AttachBranch_AdjustWidth_Dec", u"减小宽度", u"",
        "Operation_AdjustWidthOfAttachBranch_Highlight(-1.0)",
        [](M &F) { return F.Operation_AdjustWidthOfAttachBranch_Highlight(-1.0f); }),
    Separator(),
    Item("mnuPopExtend_AttachBranch_Transpose_Up8", u"升高8度", u"", "WithinEdit_Transpose(12,True)",
        [](M &F) { return F.WithinEdit_Transpose(12, true, false); }),
    Item("mnuPopExtend_AttachBranch_Transpose_Down8", u"降低8度", u"", "WithinEdit_Transpose(-12,True)",
        [](M &F) { return F.WithinEdit_Transpose(-12, true, false); }),
    Item("mnuPopExtend_AttachBranch_Transpose_Up3", u"升高3度", u"", "WithinEdit_Transpose(2,False)",
        [](M &F) { return F.WithinEdit_Transpose(2, false, false); }),
    Item("mnuPopExtend_AttachBranch_Transpose_Down3", u"降低3度", u"", "WithinEdit_Transpose(-2,False)",
        [](M &F) { return F.WithinEdit_Transpose(-2, false, false); }),
    End(),
    Sub("mnuPopExtend_PartName", u"高亮的声部名称"),
    Item("mnuPopExtend_PartName_SelectFromList", u"从列表菜单当中选择声部名称", u"",
        "PartNameList_CreateAndPopupMenu_Highlight", [](M &F) { return F.PartNameList_CreateAndPopupMenu_Highlight(); }),
    Item("mnuPopExtend_PartName_Toggle_Decrease", u"切换声部名称-向上", u"PageUp", "Operation_TogglePartName_Highlight(True)",
        [](M &F) { return F.Operation_TogglePartName_Highlight(true); }),
    Item("mnuPopExtend_PartName_Toggle_Increase", u"切换声部名称-向下", u"PageDown",
        "Operation_TogglePartName_Highlight(False)", [](M &F) { return F.Operation_TogglePartName_Highlight(false); }),
    End(),
    Separator(),
    Item("mnuPopExtend_AddArcToFitLyric", u"一键反加弧线", u"Ctrl+Shift+F4",
        "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse",
        [](M &F) { return F.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(); }),
};

// ---- The page mode ----------------------------------------------------------------------------------

const TrecMenuEntry PageEntries[] = {
    Item("mnuPopPage_ToggleAuxInfo", u"切换辅助信息", u"F9", "Operation_ToggleAuxInfoVisible_NoneOrDefault",
        [](M &F) { return F.Operation_ToggleAuxInfoVisible_NoneOrDefault(); }),
    Item("mnuPopPage_ToggleJustifyHorzAll", u"切换两端对齐", u"F10", "Operation_ToggleParagraphJustifyHorz_All",
        [](M &F) { return F.Operation_ToggleParagraphJustifyHorz_All(false); }),
    Item("mnuPopPage_ToStandardMode", u"切换到标准模式", u"F1", "Operation_ToggleEditMode_StandardAndExtend",
        [](M &F) { return F.Operation_ToggleEditMode_StandardAndExtend(); }),
    Separator(),
    Item("mnuPopPage_ZoomIn", u"放大", u"Ctrl+=", "Operation_Zoom(False)", [](M &F) { return F.Operation_Zoom(false); }),
    Item("mnuPopPage_ZoomOut", u"缩小", u"Ctrl+-", "Operation_Zoom(True)", [](M &F) { return F.Operation_Zoom(true); }),
    Separator(),
    Item("mnuPopPage_Undo", u"撤消", u"Ctrl+Z", "Operation_Undo", [](M &F) { return F.Operation_Undo(); }),
    Item("mnuPopPage_Copy", u"复制", u"Ctrl+C", "Operation_Clipboard_Copy", [](M &F) { return F.Operation_Clipboard_Copy(); }),
    Item("mnuPopPage_Cut", u"剪切", u"Ctrl+X", "Operation_Clipboard_Cut", [](M &F) { return F.Operation_Clipboard_Cut(); }),
    Item("mnuPopPage_Paste", u"粘贴", u"Ctrl+V", "Operation_Clipboard_Paste", [](M &F) { return F.Operation_Clipboard_Paste(); }),
    // What Delete does in this mode.
    Item("mnuPopPage_Delete", u"删除", u"Delete", "KeyDown_PageMode(Delete)",
        [](M &F) { return F.KeyDown_PageMode(Nbx4VK::Delete, cNone); }),
    Separator(),
    Sub("mnuPopPage_Add", u"添加"),
    // What F5 does in this mode.
    Item("mnuPopPage_Add_Memo", u"文本框", u"F5", "KeyDown_PageMode(F5)",
        [](M &F) { return F.KeyDown_PageMode(Nbx4VK::F1 + 4, cNone); }),
    // Shift+F11 adds the title block on the page in every mode; the page mode has no F6 key.
    Item("mnuPopPage_Add_TitleBlock", u"特殊标题", u"Shift+F11", "Operation_AddTitleBlockAsPageSymbol",
        [](M &F) { return F.Operation_AddTitleBlockAsPageSymbol(); }),
    End(),
    Sub("mnuPopPage_PageSymbol", u"高亮的符号"),
    Item("mnuPopPage_PageSymbol_AlignLeft", u"对齐页面左侧", u"", "Operation_ChangePageSymbolHorzPos_Highlight(matNear)",
        [](M &F) { return F.Operation_ChangePageSymbolHorzPos_Highlight(matNear); }),
    Item("mnuPopPage_PageSymbol_Center", u"页面居中", u"", "Operation_ChangePageSymbolHorzPos_Highlight(matCenter)",
        [](M &F) { return F.Operation_ChangePageSymbolHorzPos_Highlight(matCenter); }),
    Item("mnuPopPage_PageSymbol_AlignRight", u"对齐页面右侧", u"", "Operation_ChangePageSymbolHorzPos_Highlight(matFar)",
        [](M &F) { return F.Operation_ChangePageSymbolHorzPos_Highlight(matFar); }),
    End(),
};

// ---- The layout mode --------------------------------------------------------------------------------

// One interval of the increase lines: a submenu of a wider and a narrower step.
#define NBX4_RIGHTLINE_INTERVAL(N, CAPTION)                                                                         \
    Sub("mnuPopLayout_RightlineSpacing_" #N, CAPTION),                                                             \
        Item("mnuPopLayout_RightlineSpacing_" #N "_Inc", u"增大", u"",                                              \
            "Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid," #N ")",                                \
            [](M &F) { return F.Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, N, 0, false, false); }), \
        Item("mnuPopLayout_RightlineSpacing_" #N "_Dec", u"减小", u"",                                              \
            "Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToPrevGrid," #N ")",                                \
            [](M &F) { return F.Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToPrevGrid, N, 0, false, false); }), \
        End()

// The interval macro expands to four rows, a Sub, two Items and an End, so the four uses below
// make four closed submenus and the End after them closes the enclosing one. Its number must be a
// bare digit because it is both pasted into the names and command text and passed as an argument.
// Captions count from one and the argument from zero: NBX4_RIGHTLINE_INTERVAL(0, u"第1间隔") yields
// mnuPopLayout_RightlineSpacing_0_Inc and passes 0 to Operation_AdjustRightlineSpacingCoef.
const TrecMenuEntry LayoutEntries[] = {
    Item("mnuPopLayout_ToggleAuxInfo", u"切换辅助信息", u"F9", "Operation_ToggleAuxInfoVisible_NoneOrDefault",
        [](M &F) { return F.Operation_ToggleAuxInfoVisible_NoneOrDefault(); }),
    Item("mnuPopLayout_ToggleJustifyHorzAll", u"切换两端对齐", u"F10", "Operation_ToggleParagraphJustifyHorz_All",
        [](M &F) { return F.Operation_ToggleParagraphJustifyHorz_All(false); }),
    Item("mnuPopLayout_ToStandardMode", u"切换到标准模式", u"F1", "Operation_ToggleEditMode_StandardAndExtend",
        [](M &F) { return F.Operation_ToggleEditMode_StandardAndExtend(); }),
    Separator(),
    Item("mnuPopLayout_ZoomIn", u"放大", u"Ctrl+=", "Operation_Zoom(False)", [](M &F) { return F.Operation_Zoom(false); }),
    Item("mnuPopLayout_ZoomOut", u"缩小", u"Ctrl+-", "Operation_Zoom(True)", [](M &F) { return F.Operation_Zoom(true); }),
    Item("mnuPopLayout_Undo", u"撤消", u"Ctrl+Z", "Operation_Undo", [](M &F) { return F.Operation_Undo(); }),
    Separator(),
    Sub("mnuPopLayout_RightlineSpacing", u"增时线间隔"),
    NBX4_RIGHTLINE_INTERVAL(0, u"第1间隔"),
    NBX4_RIGHTLINE_INTERVAL(1, u"第2间隔"),
    NBX4_RIGHTLINE_INTERVAL(2, u"第3间隔"),
    NBX4_RIGHTLINE_INTERVAL(3, u"第4间隔"),
    End(),
    Sub("mnuPopLayout_AWCoef", u"符号间距"),
    Item("mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", u"增加当前符号间距(格点)", u"Space",
        "Operation_AdjustAWCoefToGrid_Caret(False)", [](M &F) { return F.Operation_AdjustAWCoefToGrid_Caret(false, false); }),
    Item("mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease", u"减小当前符号间距(格点)", u"Shift+Space",
        "Operation_AdjustAWCoefToGrid_Caret(True)", [](M &F) { return F.Operation_AdjustAWCoefToGrid_Caret(true, false); }),
    Separator(),
    Item("mnuPopLayout_AWCoef_Lock_Selection", u"锁定选区符号间距", u"", "Operation_LockAWCoef_Selected",
        [](M &F) { return F.Operation_LockAWCoef_Selected(false); }),
    Item("mnuPopLayout_AWCoef_Unlock_Selection", u"解锁选区符号间距", u"Alt+F3", "Operation_UnlockAWCoef_Selection",
        [](M &F) { return F.Operation_UnlockAWCoef_Selection(false); }),
    Separator(),
    Item("mnuPopLayout_AWCoef_Lock_SelectedLines", u"锁定选区行符号间距", u"", "Operation_LockAWCoef_SelectedLines",
        [](M &F) { return F.Operation_LockAWCoef_SelectedLines(false); }),
    Item("mnuPopLayout_AWCoef_Unlock_SelectedLines", u"解锁选区行符号间距", u"Shift+F3", "Operation_UnlockAWCoef_SelectedLines",
        [](M &F) { return F.Operation_UnlockAWCoef_SelectedLines(false); }),
    Item("mnuPopLayout_AWCoef_UnlockAndRemoveIndent_SelectedLines", u"解锁选区行符号间距并取消缩进", u"F3",
        "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines",
        [](M &F) { return F.Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(); }),
    End(),
    Item("mnuPopLayout_UnlockBarlineAW_WhenOverlap", u"解锁重叠的小节线", u"",
        "Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection",
        [](M &F) { return F.Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection(); }),
    Separator(),
    Sub("mnuPopLayout_MeasureWidth", u"小节宽度"),
    Item("mnuPopLayout_MeasureWidth_AdjustToGrid_Caret_Increase", u"增加当前小节宽度(格点)", u"F5",
        "Operation_AdjustMeasureWidthToGrid_Caret(False,True)",
        [](M &F) { return F.Operation_AdjustMeasureWidthToGrid_Caret(false, true, false); }),
    Item("mnuPopLayout_MeasureWidth_AdjustToGrid_Caret_Decrease", u"减小当前小节宽度(格点)", u"Shift+F5",
        "Operation_AdjustMeasureWidthToGrid_Caret(True,True)",
        [](M &F) { return F.Operation_AdjustMeasureWidthToGrid_Caret(true, true, false); }),
    Separator(),
    Item("mnuPopLayout_MeasureWidth_Delta_Increase", u"增加选区小节宽度", u"", "Operation_AdjustMeasureWidth_Delta(False,True)",
        [](M &F) { return F.Operation_AdjustMeasureWidth_Delta(false, true, false); }),
    Item("mnuPopLayout_MeasureWidth_Delta_Decrease", u"减小选区小节宽度", u"", "Operation_AdjustMeasureWidth_Delta(True,True)",
        [](M &F) { return F.Operation_AdjustMeasureWidth_Delta(true, true, false); }),
    End(),
    Sub("mnuPopLayout_LineWidth", u"行宽度"),
    Item("mnuPopLayout_LineWidth_Increase", u"增加当前行宽度", u"F6", "Operation_AdjustLineWidth_Delta_Caret(False,True)",
        [](M &F) { return F.Operation_AdjustLineWidth_Delta_Caret(false, true, false); }),
    Item("mnuPopLayout_LineWidth_Decrease", u"减小当前行宽度", u"Shift+F6", "Operation_AdjustLineWidth_Delta_Caret(True,True)",
        [](M &F) { return F.Operation_AdjustLineWidth_Delta_Caret(true, true, false); }),
    End(),
    Sub("mnuPopLayout_JustifyCaretLine", u"当前行两端对齐"),
    Item("mnuPopLayout_JustifyCaretLine_AdjustLastSymbol", u"调整行末符号令行两端对齐", u"Shift+F4",
        "Operation_JustifyCaretLine_AdjustLastSymbol",
        [](M &F) { return F.Operation_JustifyCaretLine_AdjustLastSymbol(false); }),
    Item("mnuPopLayout_JustifyCaretLine_AdjustAllSymbol", u"调整所有符号令行两端对齐", u"",
        "Operation_JustifyCaretLine_AdjustAllSymbol(True)",
        [](M &F) { return F.Operation_JustifyCaretLine_AdjustAllSymbol(true, false); }),
    Item("mnuPopLayout_JustifyCaretLine_AdjustSelectedMeasures", u"调整选区小节令行两端对齐", u"Alt+F4",
        "Operation_JustifyCaretLine_AdjustSelectedMeasures(True)",
        [](M &F) { return F.Operation_JustifyCaretLine_AdjustSelectedMeasures(true, false); }),
    End(),
    Sub("mnuPopLayout_JustifySelectedLines", u"选区行两端对齐"),
    Item("mnuPopLayout_JustifySelectedLines_AdjustAllSymbol", u"调整所有符号令选区行两端对齐", u"F4",
        "Operation_JustifySelectedLines_AdjustAllSymbol(True)",
        [](M &F) { return F.Operation_JustifySelectedLines_AdjustAllSymbol(true, false); }),
    End(),
    Sub("mnuPopLayout_MeasureCount", u"当前行小节数量"),
    Item("mnuPopLayout_MeasureCount_MakeInto", u"移入小节", u"F2", "Operation_AdjustMeasureCount_MakeInto(True)",
        [](M &F) { return F.Operation_AdjustMeasureCount_MakeInto(true, false); }),
    Item("mnuPopLayout_MeasureCount_MakeOut", u"移出小节", u"Shift+F2", "Operation_AdjustMeasureCount_MakeOut(True)",
        [](M &F) { return F.Operation_AdjustMeasureCount_MakeOut(true, false); }),
    End(),
    Item("mnuPopLayout_ScatterBarlines_SelectedLines", u"选区行对齐小节线", u"F8",
        "Operation_ScatterBarlines_KeepWidth_SelectedLines",
        [](M &F) { return F.Operation_ScatterBarlines_KeepWidth_SelectedLines(); }),
    Separator(),
    Sub("mnuPopLayout_ParagraphJustifyHorz", u"段落两端对齐属性"),
    Item("mnuPopLayout_ParagraphJustifyHorz_ToggleCaret", u"切换当前段落两端对齐", u"", "Operation_ToggleParagraphJustifyHorz_Caret",
        [](M &F) { return F.Operation_ToggleParagraphJustifyHorz_Caret(false); }),
    Separator(),
    Item("mnuPopLayout_ParagraphJustifyHorz_Selection_On", u"选区段落两端对齐", u"",
        "Operation_ChangeParagraphJustifyHorz_Selection(True)",
        [](M &F) { return F.Operation_ChangeParagraphJustifyHorz_Selection(true, false); }),
    Item("mnuPopLayout_ParagraphJustifyHorz_Selection_Off", u"选区段落取消两端对齐", u"",
        "Operation_ChangeParagraphJustifyHorz_Selection(False)",
        [](M &F) { return F.Operation_ChangeParagraphJustifyHorz_Selection(false, false); }),
    Separator(),
    Item("mnuPopLayout_ParagraphJustifyHorz_All_On", u"所有段落两端对齐", u"", "Operation_ChangeParagraphJustifyHorz_All(True)",
        [](M &F) { return F.Operation_ChangeParagraphJustifyHorz_All(true, false); }),
    Item("mnuPopLayout_ParagraphJustifyHorz_All_Off", u"所有段落取消两端对齐", u"",
        "Operation_ChangeParagraphJustifyHorz_All(False)",
        [](M &F) { return F.Operation_ChangeParagraphJustifyHorz_All(false, false); }),
    End(),
    Sub("mnuPopLayout_ParagraphIndent", u"段落缩进"),
    Item("mnuPopLayout_ParagraphIndent_Increase", u"增加选区段落缩进", u"Ctrl+M",
        "Operation_AdjustParagraphIndent_Grid(False,False)",
        [](M &F) { return F.Operation_AdjustParagraphIndent_Grid(false, false, false); }),
    Item("mnuPopLayout_ParagraphIndent_Decrease", u"减小选区段落缩进", u"Ctrl+Shift+M",
        "Operation_AdjustParagraphIndent_Grid(True,False)",
        [](M &F) { return F.Operation_AdjustParagraphIndent_Grid(true, false, false); }),
    Item("mnuPopLayout_ParagraphIndent_Remove", u"解除选区段落缩进", u"Ctrl+Alt+M", "Operation_RemoveParagraphIndent",
        [](M &F) { return F.Operation_RemoveParagraphIndent(); }),
    Item("mnuPopLayout_ParagraphIndent_Modify", u"设定选区段落缩进…", u"Alt+M",
        "Operation_AdjustParagraphIndent_Grid(False,True)",
        [](M &F) { return F.Operation_AdjustParagraphIndent_Grid(false, false, true); }),
    End(),
    Item("mnuPopLayout_EditParagraphAttribute", u"编辑当前段落属性…", u"Alt+Enter", "Operation_EditCurrParagraphAttribute",
        [](M &F) { return F.Operation_EditCurrParagraphAttribute(false); }),
    // What Alt+F2 does in this mode.
    Item("mnuPopLayout_MakeParagraphsSingleLine", u"选区内各段压缩为单行", u"Alt+F2", "KeyDown_LayoutMode(Alt+F2)",
        [](M &F) { return F.KeyDown_LayoutMode(Nbx4VK::F1 + 1, cAlt); }),
    // Aligns the beats of the selected lines, with the alignment's own refusals; its caption and key
    // reminder are those of the multi-part menu, which F7 drops down in this mode.
    Item("mnuPopLayout_AlignLines", u"弹出多声部菜单", u"F7", "Operation_AlignLines(False)",
        [](M &F) { return F.Operation_AlignLines(false, false); }),
    Separator(),
    Item("mnuPopLayout_PowerRestore", u"强力还原(整个文档)", u"", "Operation_PowerRestore",
        [](M &F) { return F.Operation_PowerRestore(); }),
};

#undef NBX4_RIGHTLINE_INTERVAL

// A caption with its key reminder: Qt shows the text after a tab as the item's key, without making
// it a shortcut.
QString CaptionWithKey(const char16_t *ACaption, const char16_t *AKey)
{
    // The caption alone is the result when there is no key, so such items carry no trailing tab
    // that would make Qt reserve a key column for them.
    QString AText = QString::fromUtf16(ACaption);
    // The null test has to come before the character test, which reads through the pointer. With
    // the caption 放大 and the key Ctrl+= the text becomes 放大, a tab, then Ctrl+=; with u"" the
    // first character is the terminator and nothing is added.
    if (AKey && *AKey) AText += u'\t' + QString::fromUtf16(AKey);
    return AText;
}

// ---- Building ---------------------------------------------------------------------------------------

// The entries as a menu: submenus, separators, labels and the named actions, each connected once.
template <size_t N>
void FillContextMenu(TFormNbx4Main &AForm, QMenu *AMenu, const TrecMenuEntry (&AEntries)[N])
{
    // The last element is the menu now being filled, and the first is the whole menu, which stays
    // in place to the end. Inside the extend table's 移动 submenu the stack holds four menus: the
    // popup, 高亮的音符, 多符号操作 and 移动. Its End drops the last one, so the 删除 item that follows goes
    // into 多符号操作 again.
    std::vector<QMenu *> AStack {AMenu};
    // Rows are handled strictly in table order, which is therefore the order on screen. The array
    // is taken by reference, so its length N comes from the table itself and no count has to be
    // kept up to date when rows are added.
    for (const TrecMenuEntry &E : AEntries) {
        // Read before the switch changes the stack, so a new submenu is attached to its parent and
        // not to itself. It is a copy of the pointer, so a push that reallocates the vector does
        // not affect it.
        QMenu *ACurrent = AStack.back();
        switch (E.Kind) {
        case mekSub: {
            // This addMenu overload creates the submenu as a child of ACurrent, so it is destroyed
            // with its parent menu and needs no deletion here.
            QMenu *ASub = ACurrent->addMenu(QString::fromUtf16(E.Caption));
            // The submenu is not made through NamedMenu like the top menus, so its name is set by
            // hand to let it be found among the child objects.
            ASub->setObjectName(QString::fromLatin1(E.Name));
            // From the next row on, entries go into this submenu until a mekEnd removes it from
            // the stack. An empty submenu is possible and harmless to the loop.
            AStack.push_back(ASub);
            break;
        }
        case mekEnd:
            // The test keeps the top menu on the stack, so back() is valid for every row even if a
            // table has one End too many; the rows after such an End simply go to the top level. A
            // missing End is not noticed here, because the stack is not checked when the loop
            // finishes.
            if (AStack.size() > 1) AStack.pop_back();
            break;
        case mekSeparator: ACurrent->addSeparator(); break;
        // A disabled action cannot be triggered, so a label is left without a name, a key and a
        // connection. It only heads the rows below it, which remain in the same menu.
        case mekLabel: ACurrent->addAction(QString::fromUtf16(E.Caption))->setEnabled(false); break;
        case mekItem: {
            // The action comes from the window under its table name and not from the menu, so
            // other code holding the window can reach it by that name whether or not the menu has
            // been opened.
            QAction *AAction = AForm.NamedAction(QString::fromLatin1(E.Name));
            AAction->setText(CaptionWithKey(E.Caption, E.Key));
            // Converted once while the menu is built; the lambda keeps its own QString, so a click
            // does no conversion and does not refer back to the loop variable.
            const QString ACommand = QString::fromLatin1(E.Command);
            const TRunItem ARun = E.Run;
            // A pointer is captured because naming AForm in a by-value capture would try to copy
            // the window itself, which a QObject does not allow.
            TFormNbx4Main *AOwner = &AForm;
            // The window is the context object, so the connection ends when the window is
            // destroyed. Every pass through here adds a connection, and Qt cannot filter out
            // duplicates made with lambdas: connecting the same action a second time would run its
            // command twice for one click.
            QObject::connect(AAction, &QAction::triggered, AOwner, [AOwner, ACommand, ARun] {
                // The seam is tested at the click and not while the menu is built, so it can be
                // set or cleared at any later time. While it is set the command does not run at
                // all; the seam just receives its text. In the other case the method's bool result
                // is dropped, so a refused command shows no reaction from here.
                if (AOwner->ContextMenuCommandSeam) AOwner->ContextMenuCommandSeam(ACommand);
                else ARun(*AOwner);
            });
            // Adding an existing action does not give the menu ownership of it. The menu shows the
            // action and follows later changes to its text or enabled state.
            ACurrent->addAction(AAction);
            break;
        }
        }
    }
}

} // namespace

// Fills all five menus in one go. The text view must exist before this is called, because the last
// step adds actions to FABCSynRichEdit and connects to it without a null test. It is a one-time
// step: the connections made on the way are not removed or checked for if it runs again.
void TFormNbx4Main::CreatePopupMenus()
{
    // The name and the table are paired by hand on each of these four lines. ContextMenuOfEditMode
    // looks up the same four names, so a renamed menu has to be renamed there too.
    FillContextMenu(*this, NamedMenu(QStringLiteral("PopupMenu_StandardMode")), StandardEntries);
    FillContextMenu(*this, NamedMenu(QStringLiteral("PopupMenu_ExtendMode")), ExtendEntries);
    FillContextMenu(*this, NamedMenu(QStringLiteral("PopupMenu_PageMode")), PageEntries);
    FillContextMenu(*this, NamedMenu(QStringLiteral("PopupMenu_LayoutMode")), LayoutEntries);
    // Built separately because its items need real shortcuts and a check mark, which the table
    // rows cannot express.
    CreatePopupMenu_ABCText();
}

// Maps an edit mode to the menu that CreatePopupMenus filled for it. It creates nothing, so before
// that call there is no filled menu to find, and a caller should be ready for FindMenu to come
// back with null, as PopupBraceMenuUnderMultiPartButton is.
QMenu *TFormNbx4Main::ContextMenuOfEditMode(TNbx4EditMode AMode) const
{
    switch (AMode) {
    case emExtend: return FindMenu(QStringLiteral("PopupMenu_ExtendMode"));
    case emPage: return FindMenu(QStringLiteral("PopupMenu_PageMode"));
    case emLayout: return FindMenu(QStringLiteral("PopupMenu_LayoutMode"));
    // Serves emStandard and also any mode that has no case of its own, so a newly added mode would
    // show the standard menu until it gets a line here.
    default: return FindMenu(QStringLiteral("PopupMenu_StandardMode"));
    }
}

// ---- The text view's menu ---------------------------------------------------------------------------

void TFormNbx4Main::CreatePopupMenu_ABCText()
{
    // These items connect straight to their operations and not through FillContextMenu, so
    // ContextMenuCommandSeam is not told about them: a click here runs the command even while a
    // seam is set.
    QMenu *AMenu = NamedMenu(QStringLiteral("PopupMenu_ABCText"));
    // "语法高亮" is checked while the text is coloured (and read-only); the redraw keeps the check.
    FactSyntaxHighlight = NamedAction(QStringLiteral("mnuPopABCText_SyntaxHighlight"));
    FactSyntaxHighlight->setText(QStringLiteral("语法高亮"));
    // A checkable action flips its own mark on a click before it emits triggered, so the mark has
    // already changed when Operation_ToggleABCSynHighlight starts.
    FactSyntaxHighlight->setCheckable(true);
    // Takes the starting state from the window. Setting the mark from code emits toggled and not
    // triggered, and the operation is connected to triggered, so changing the mark this way does
    // not recolour the text.
    FactSyntaxHighlight->setChecked(GetCompiled());
    connect(FactSyntaxHighlight, &QAction::triggered, this, [this] { Operation_ToggleABCSynHighlight(); });
    // The mode menus show F1 as well, for switching edit modes. What keeps the two apart is the
    // shortcut context set near the end of this method; with Qt's default context this one would
    // answer anywhere in the window.
    FactSyntaxHighlight->setShortcut(QKeySequence(Qt::Key_F1));

    // Goes to the first tab by index, so the score has to stay at position 0. QTabWidget announces
    // a change only when the index really differs, so choosing this with the score already in
    // front does nothing. The item has no key and is left out of the shortcut loop below.
    QAction *AViewScore = NamedAction(QStringLiteral("mnuPopABCText_ViewScore"));
    AViewScore->setText(QStringLiteral("查看乐谱"));
    // The tab change runs the tab-change handler.
    connect(AViewScore, &QAction::triggered, this, [this] { FPageControl->setCurrentIndex(0); });
    // Like its neighbours it is connected through a lambda without parameters, which drops the
    // checked flag that triggered carries; the argument is the fixed false and does not depend on
    // the action's state.
    QAction *AReformat = NamedAction(QStringLiteral("mnuPopABCText_ReformatABCText"));
    AReformat->setText(QStringLiteral("格式化代码"));
    connect(AReformat, &QAction::triggered, this, [this] { Operation_ReformatABCText(false); });
    // Copies from the text view itself, unlike the copy items of the mode tables, which run
    // Operation_Clipboard_Copy on the score.
    QAction *ACopy = NamedAction(QStringLiteral("mnuPopABCText_Copy"));
    ACopy->setText(QStringLiteral("复制"));
    // Real keys, as opposed to the Ctrl+C and Ctrl+V that the mode tables merely show. Ctrl+Insert
    // here and Shift+Insert for pasting are the long-standing alternatives to those two.
    ACopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(ACopy, &QAction::triggered, this, [this] { FABCSynRichEdit->copy(); });
    // The counterpart of the copy item: it pastes into the text view directly and does not go
    // through ApplyCommand as the editing methods below do.
    QAction *APaste = NamedAction(QStringLiteral("mnuPopABCText_Paste"));
    APaste->setText(QStringLiteral("粘贴"));
    APaste->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    connect(APaste, &QAction::triggered, this, [this] { FABCSynRichEdit->paste(); });

    // The order of these calls is the order on screen: the view items first, then reformatting,
    // then the clipboard, with a separator between the groups.
    AMenu->addAction(FactSyntaxHighlight);
    AMenu->addAction(AViewScore);
    AMenu->addSeparator();
    AMenu->addAction(AReformat);
    AMenu->addSeparator();
    AMenu->addAction(ACopy);
    AMenu->addAction(APaste);
    // The keys of this menu are real while the text view has the focus, and only then.
    for (QAction *AAction : {FactSyntaxHighlight, ACopy, APaste}) {
        // Limits the key to the moments when the text view or one of its child widgets has the
        // focus. In the page view F1 then remains free for switching the mode.
        AAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Needed as well as the menu entry: with this context Qt looks at the widgets an action
        // has been added to, and in the menu alone the key would not answer while the user types
        // in the text view. An action with a shortcut added to the menu later has to be put in
        // this loop too.
        FABCSynRichEdit->addAction(AAction);
    }
    // Makes the view emit customContextMenuRequested in place of showing its built-in menu.
    // Without it the connection below would not fire and the user would get the standard edit
    // menu.
    FABCSynRichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives the position in viewport coordinates, so it is mapped through
    // viewport(); mapping it through the view would shift the menu by the frame and any margins.
    // popup returns at once, and the chosen action reports through its own connection.
    connect(FABCSynRichEdit, &QWidget::customContextMenuRequested, this,
        [this, AMenu](const QPoint &APos) { AMenu->popup(FABCSynRichEdit->viewport()->mapToGlobal(APos)); });
}

// ---- Services of other windows and the items with logic of their own -----------------------------------

bool TFormNbx4Main::PopupBraceMenuUnderMultiPartButton()
{
    // The brace menu is offered in the standard and layout modes; in the extend and page modes the
    // call is refused and nothing opens. The standard table's 弹出多声部菜单 item arrives here.
    if (FEditMode != emStandard && FEditMode != emLayout) return false;
    QMenu *ABraceMenu = FindMenu(QStringLiteral("DropdownMenu_Brace"));
    // Without the menu there is nothing to open, and a null pointer must not reach the search
    // below: it would match every tool button that has no menu and then be dereferenced.
    if (!ABraceMenu) return false;
    // The multi-part button is the standard bar's button that carries the brace menu.
    QToolButton *AButton = nullptr;
    // findChildren searches all levels below the window, so the button is found however deeply its
    // bar is nested. Visibility is part of the match because a button on a hidden bar counts as
    // not visible, and a menu placed under it would appear at a meaningless spot.
    for (QToolButton *ACandidate : findChildren<QToolButton *>())
        if (ACandidate->menu() == ABraceMenu && ACandidate->isVisible()) {
            // The first visible match is enough, so the search stops here; AButton stays null if
            // there is none.
            AButton = ACandidate;
            break;
        }
    // With no visible button, as when its bar is not showing, the menu opens at the caret or
    // selection instead. popup does not wait for a choice, so the true returned below means that
    // the menu was opened and not that an item was picked.
    ABraceMenu->popup(AButton ? GetPopPosForPopupMenu_FromButton(AButton) : GetPopPosForPopupMenu_FromCaretOrSelection());
    return true;
}

// Moves the focus to the score panel if the score page is in front and the panel exists. On any
// other page it does nothing, so a caller may use it freely without pulling the focus out of the
// text view.
void TFormNbx4Main::MySetFocus()
{
    if (PageControlIsScore() && FScorePanel) FScorePanel->MySetFocus();
}

// Scrolls the view so that the given point is its new location, and reports false when there is no
// panel. This changes the panel's transform and not the document, so it does not go through
// ApplyCommand.
bool TFormNbx4Main::Operation_SetViewLocation(const TGPPointF &NewLocation_LT)
{
    if (!FScorePanel) return false;
    // Has to come before the redraw, which would otherwise paint the page at its old place.
    FScorePanel->SetTransformInfo_Location(NewLocation_LT);
    FScorePanel->Redraw(0);
    return true;
}

// ---- Quick spacing steps and pasting as a temporary voice ---------------------------------------------

namespace {
// One step of the gap between lines, in digit heights.
constexpr float cQuickVertSpacingStep = 0.1f;
} // namespace

// Makes the horizontal spacing one step narrower or wider by describing the edit and leaving it to
// ApplyCommand. The result is ApplyCommand's, so false means that the command was not carried out.
bool TFormNbx4Main::Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine)
{
    TrecNbx4Command ACommand;
    // Both flags are captured by value, so the stored function does not depend on this method's
    // parameters staying alive. It gets the buffer as const: it can work out the edit but not make
    // it.
    ACommand.Calc = [bNarrow, bFine](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // The buffer writes its replacements straight into the command's list, because a
        // horizontal step can touch more than one place. The vertical version below gets a single
        // item and has to append it itself.
        return B.CanQuickAdjustHorzSpacing(bNarrow, bFine, AEdit.Items);
    };
    return ApplyCommand(ACommand, false);
}

// The vertical counterpart of Operation_QuickAdjustHorzSpacing, with one fixed step size and no
// fine variant. It follows the same path: Calc prepares the text replacement and ApplyCommand
// makes it.
bool TFormNbx4Main::Operation_QuickAdjustVertSpacing(bool bNarrow)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [bNarrow](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        // Declared inside the function, so each run of Calc starts from a fresh item and carries
        // nothing over from an earlier one.
        TrecNbx4ABCTextReplaceItem AItem;
        // Narrowing passes -0.1 and widening 0.1, so a gap of 1.0 would be asked to become 0.9 or
        // 1.1. When the buffer refuses, the item is not used and the command's list stays as it
        // was.
        if (!B.CanQuickAdjustVertSpacing(bNarrow ? -cQuickVertSpacingStep : cQuickVertSpacingStep, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// Inserts the copied notes at the caret as a temporary voice, in the standard mode only. It
// differs from the spacing commands above in that the clipboard must be brought up to date before
// the edit is worked out.
bool TFormNbx4Main::Operation_PasteAsAttachBranch()
{
    // Tested before anything else, so a call in another mode leaves this instance's clipboard data
    // untouched.
    if (FEditMode != emStandard) return false;
    // Another instance's copy counts as this one's, as for a paste.
    Clipboard_TakeExternalData();
    // Created after the external data has been taken in. Calc asks the buffer what can be pasted,
    // so the opposite order could offer the previous copy.
    TrecNbx4Command ACommand;
    // Repeats the mode test as part of the command. It reads FEditMode at the moment it is called,
    // not the value seen at the top of this method, and captures the window for that purpose.
    ACommand.Check = [this] { return FEditMode == emStandard; };
    // Captures nothing: the place to paste comes from the buffer's own caret, as the buffer stands
    // when Calc runs.
    ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        // Covers the case where nothing suitable can be pasted at the caret. Returning false
        // before the push leaves the command without any replacement to apply.
        if (!B.CanPasteAsAttachBranch_Caret(AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// ---- The singer-prefix menu ----------------------------------------------------------------------------

void TFormNbx4Main::PopMenu_LyricPrefixClick(const QString &ACaption)
{
    // The caption is the only thing that tells the menu's items apart, so the two fixed captions
    // compared here must match the menu's texts exactly; any other caption is itself the prefix to
    // set. This one ends in three separate dots, not in the single … character used in the tables
    // above.
    if (ACaption == QStringLiteral("设置前缀...")) {
        // Opens the lyric editor and leaves the rest to it, so none of the checks below apply to
        // this choice.
        EditHighlight_Lyric();
        return;
    }
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The highlight can be gone or be something other than an attachment by the time an item is
    // clicked; the click is then ignored without a message.
    if (!ABuffer || !ABuffer->Highlight_IsAttach()) return;
    const int32_t ALyric = ABuffer->Highlight_GetAttachIndex();
    TrecNbx4SymbolPureLyricData AData;
    // The order counts: an attachment need not be a lyric, and the lyric data is requested only
    // once the index is known to be one. AData may be used below because the read reported
    // success.
    if (!ABuffer->Attach_IsLyric(ALyric) || !ABuffer->Lyric_GetPureLyricData(ALyric, AData)) return;
    // Changes just the prefix in the data read from the lyric, so its other fields go back as they
    // were. 删除前缀 gives an empty QString, which clears the prefix; for any other item the caption
    // goes in unchanged.
    AData.SetPrefixText(ACaption == QStringLiteral("删除前缀") ? QString() : ACaption);
    // Writes the changed data back to the same lyric index that it was read from. The buffer is
    // not modified directly in this method; the edit is left entirely to this operation.
    Operation_EditLyric(setChange, ALyric, AData, false);
}
