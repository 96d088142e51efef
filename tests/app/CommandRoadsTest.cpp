// Every command of the main window that the program's design names can be reached: a key, a menu
// item, a tool button, a mouse action or a message runs it, or it is one step of another command
// (listed below with that command), or no road to it is meant (listed with the reason).
//
// The walk reads the window's sources: each function and each table of the editor window's files, the
// names each of them mentions, and from the window's construction, its tables and its event handlers
// the functions that can run. A command is reached by a road when a running function that is not
// itself a command mentions it.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace CommandRoadsTest_cpp {

namespace {

// The commands of the main window the design names.
const char *const cCommands[] = {
    "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse",
    "Operation_AddAttachArc_CaretOrHighlight",
    "Operation_AddAttachArc_CaretOrHighlight_WithDialog",
    "Operation_AddAttachArc_CaretOrSelection",
    "Operation_AddAttachArc_Highlight",
    "Operation_AddAttachArc_Selection",
    "Operation_AddAttachBrace_CaretOrHighlight_WithDialog",
    "Operation_AddAttachBrace_HuaKuoHao_Highlight",
    "Operation_AddAttachBranch_Normal",
    "Operation_AddAttachBranch_WithinSymbolEdit",
    "Operation_AddAttachDynamic_CaretOrHighlight_WithDialog",
    "Operation_AddAttachDynamic_Highlight",
    "Operation_AddAttachDynamic_Selection",
    "Operation_AddAttachExtend_CaretOrHighlight_WithDialog",
    "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple",
    "Operation_AddAttachFangZi_Caret",
    "Operation_AddAttachFangZi_CaretOrHighlight_WithDialog",
    "Operation_AddAttachFangZi_CaretOrSelection",
    "Operation_AddAttachFangZi_Highlight",
    "Operation_AddAttachFangZi_Selection",
    "Operation_AddAttachOften_CaretOrHighlight_WithDialog",
    "Operation_AddAttachOften_Highlight",
    "Operation_AddAttachOften_HuanQi_Caret",
    "Operation_AddAttachText_CaretOrHighlight_WithDialog",
    "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
    "Operation_AddBarNumber_Caret",
    "Operation_AddBarNumber_Selection_WithDialog",
    "Operation_AddExtendSymbol_Highlight",
    "Operation_AddExternalSymbol_Highlight",
    "Operation_AddFangZi_WithDialog",
    "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog",
    "Operation_AddGuZhengSymbol_BanQianHua_Highlight",
    "Operation_AddGuZhengSymbol_Highlight_WithDialog",
    "Operation_AddGuZhengSymbol_ZhengBanHua_Highlight",
    "Operation_AddHorzWaveline_Highlight",
    "Operation_AddKeyChange_CaretOrHighlight_WithDialog",
    "Operation_AddLongRest_CaretOrSelection",
    "Operation_AddLyricVerse",
    "Operation_AddLyricVerse_CaretOrHighlight_WithDialog",
    "Operation_AddMemo_WithDialog",
    "Operation_AddOrExtendArc_From_Caret_Backward",
    "Operation_AddOrExtendArc_From_Caret_Forward",
    "Operation_AddOrExtendArc_From_Highlight_Backward",
    "Operation_AddOrExtendArc_From_Highlight_Forward",
    "Operation_AddOrRemoveArc_Backward",
    "Operation_AddOrRemoveArc_Forward",
    "Operation_AddOrRemoveArticulation",
    "Operation_AddOrRemoveFangZi",
    "Operation_AddOrRemoveTupletArc",
    "Operation_AddTempoChange_CaretOrHighlight_WithDialog",
    "Operation_AddTitleBlockAsPageSymbol",
    "Operation_AddTupletArc_Selection_WithDialog",
    "Operation_AddVertLineToBrace_Highlight",
    "Operation_AddVertLine_Highlight",
    "Operation_AddVertWaveline_Highlight",
    "Operation_AdjustAWCoefToGrid_Caret",
    "Operation_AdjustAWCoefToGrid_Caret_KeepWidth",
    "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline",
    "Operation_AdjustArcVertOffsetCoef_Highlight",
    "Operation_AdjustHighlightedLyricVerseVertLocation",
    "Operation_AdjustLineWidth_Delta_Caret",
    "Operation_AdjustLineWidth_Delta_SelectedLines",
    "Operation_AdjustMeasureCount_MakeInto",
    "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod",
    "Operation_AdjustMeasureCount_MakeOut",
    "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod",
    "Operation_AdjustMeasureWidthToGrid_Caret",
    "Operation_AdjustMeasureWidth_Delta",
    "Operation_AdjustParagraphGap",
    "Operation_AdjustParagraphIndent_Grid",
    "Operation_AdjustRightDotSpacingCoef",
    "Operation_AdjustRightlineSpacingCoef",
    "Operation_AdjustWidthOfAttachBranch_Highlight",
    "Operation_AlignBranch_Highlight",
    "Operation_AlignLines",
    "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight",
    "Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight",
    "Operation_BreakHighlightLyricVerse",
    "Operation_CalcKeyAndTempo",
    "Operation_ChangeAttachText_BarNumber_Highlight",
    "Operation_ChangeAttachText_ChordName_Highlight",
    "Operation_ChangeAttachText_Chord_SingleNote_Highlight",
    "Operation_ChangeAttachText_NormalText_ChangeFirstChar",
    "Operation_ChangeAttachText_NoteWithCircle_Highlight",
    "Operation_ChangeAttachText_PureNote_Highlight",
    "Operation_ChangeHideLevel_Selection",
    "Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog",
    "Operation_ChangeNote_AddOrRemoveChordPitch",
    "Operation_ChangeNote_AddOrRemoveGracePitch",
    "Operation_ChangeNote_Octave",
    "Operation_ChangeNote_Pitch_Selection",
    "Operation_ChangeNote_SetAccidental_CaretOrSelection",
    "Operation_ChangeNote_SetDuration_Caret",
    "Operation_ChangeNote_SetDuration_CaretOrSelection",
    "Operation_ChangeNote_ToggleAccidental_CaretOrSelection",
    "Operation_ChangeNote_ToggleArticulation",
    "Operation_ChangeNote_ToggleDuration_Caret",
    "Operation_ChangeNote_ToggleRightDot_CaretOrSelection",
    "Operation_ChangeNote_ToggleRightline_CaretOrSelection",
    "Operation_ChangeNote_ToggleUnderline_Caret",
    "Operation_ChangePageSymbolHorzPos_Highlight",
    "Operation_ChangeParagraphJustifyHorz_All",
    "Operation_ChangeParagraphJustifyHorz_Selection",
    "Operation_ChangeToToDrum_CaretOrSelection",
    "Operation_CheckAllAttachments_TooFar",
    "Operation_Cleanup_ForMakeTemplate",
    "Operation_Cleanup_OutOfPage",
    "Operation_Cleanup_Section_Attachments",
    "Operation_Cleanup_Section_Lyrics",
    "Operation_Cleanup_Section_Page",
    "Operation_ClipBoard_ExtendMode_Copy",
    "Operation_ClipBoard_ExtendMode_Cut",
    "Operation_ClipBoard_ExtendMode_Paste",
    "Operation_ClipBoard_PageMode_Copy",
    "Operation_ClipBoard_PageMode_Cut",
    "Operation_ClipBoard_PageMode_Paste",
    "Operation_ClipBoard_StandardMode_Copy",
    "Operation_ClipBoard_StandardMode_Cut",
    "Operation_ClipBoard_StandardMode_Paste",
    "Operation_Clipboard_Copy",
    "Operation_Clipboard_Cut",
    "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy",
    "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut",
    "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste",
    "Operation_Clipboard_Paste",
    "Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight",
    "Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog",
    "Operation_ConvertSelectionToAttachBranch",
    "Operation_ConvertSelectionToChord",
    "Operation_ConvertSelectionToLeftGrace",
    "Operation_ConvertSelectionToRightGrace",
    "Operation_CopyAttachBranchToInternalClipboard_Highlight",
    "Operation_CopyCurrPageOrSelectionToWindowsClipboard",
    "Operation_DblClick_AccompMarker",
    "Operation_DblClick_Arc",
    "Operation_DblClick_Articulation",
    "Operation_DblClick_AttachArc",
    "Operation_DblClick_AttachBrace",
    "Operation_DblClick_AttachBranch",
    "Operation_DblClick_AttachDynamic",
    "Operation_DblClick_AttachExtend",
    "Operation_DblClick_AttachFangZi",
    "Operation_DblClick_AttachOften",
    "Operation_DblClick_AttachText",
    "Operation_DblClick_Barline",
    "Operation_DblClick_FangZi",
    "Operation_DblClick_Lyric",
    "Operation_DblClick_Memo",
    "Operation_DblClick_Meter",
    "Operation_DblClick_Note",
    "Operation_DblClick_Return",
    "Operation_DblClick_Text",
    "Operation_DblClick_TitleBlockAsPageSymbol",
    "Operation_DeleteArc_All",
    "Operation_DeleteArc_Caret",
    "Operation_DeleteReturnOfCaretLine",
    "Operation_Delete_ExtendMode",
    "Operation_Delete_LayoutMode",
    "Operation_Delete_PageMode",
    "Operation_Delete_StandardMode",
    "Operation_Drag_DuplicatingAttachmentsSymbol_Highlight",
    "Operation_Drag_DuplicatingPageSymbol_Highlight",
    "Operation_Drag_MovingAttachmentsSymbol_Highlight",
    "Operation_Drag_MovingLyric_Highlight",
    "Operation_Drag_MovingPageSymbol_Highlight",
    "Operation_Drag_ResizingLineSymbol",
    "Operation_EditApplicationOptions",
    "Operation_EditArc",
    "Operation_EditArticulation",
    "Operation_EditAttachArc",
    "Operation_EditAttachBrace",
    "Operation_EditAttachBranch",
    "Operation_EditAttachDynamic",
    "Operation_EditAttachDynamic_Highlight",
    "Operation_EditAttachExtend",
    "Operation_EditAttachExtend_ChangeFirstChar",
    "Operation_EditAttachFangZi",
    "Operation_EditAttachOften",
    "Operation_EditAttachText",
    "Operation_EditCurrParagraphAttribute",
    "Operation_EditFangZi",
    "Operation_EditHideLevel_Selection_WithDialog",
    "Operation_EditLyric",
    "Operation_EditLyricVerse",
    "Operation_EditMemo",
    "Operation_EditNoteFonts",
    "Operation_EditOptions_Accomp",
    "Operation_EditOptions_Arc",
    "Operation_EditOptions_Chord",
    "Operation_EditOptions_DrumPitchChar",
    "Operation_EditOptions_FitFactor",
    "Operation_EditOptions_HorzSpacing",
    "Operation_EditOptions_Lyric",
    "Operation_EditOptions_SpecialMeter",
    "Operation_EditOptions_VertSpacing",
    "Operation_EditSymbol_AccompMarker",
    "Operation_EditSymbol_Barline",
    "Operation_EditSymbol_Meter",
    "Operation_EditSymbol_Note",
    "Operation_EditSymbol_Return",
    "Operation_EditSymbol_Text",
    "Operation_EditTextFonts",
    "Operation_EditTitleBlock",
    "Operation_EditTitleBlockAsPageSymbol",
    "Operation_EditTitleBlock_ChangeKey",
    "Operation_EditTitleBlock_ChangeTempo",
    "Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog",
    "Operation_ExportAllPagesToImageFile2",
    "Operation_ExportToMidi",
    "Operation_ExportToPdf",
    "Operation_ExportToWordDoc",
    "Operation_HealthCheckup",
    "Operation_HideAndAddExtendSymbol_Highlight_WithDialog",
    "Operation_HideAndConvertToAttachBranch_Highlight",
    "Operation_InlineEditAttachArc",
    "Operation_InlineEditAttachBrace",
    "Operation_InlineEditAttachBranch",
    "Operation_InlineEditAttachDynamic",
    "Operation_InlineEditAttachExtend",
    "Operation_InlineEditAttachFangZi",
    "Operation_InlineEditAttachOften",
    "Operation_InlineEditAttachText",
    "Operation_InlineEditPageSymbol",
    "Operation_InsertAccompMarker_WithDialog",
    "Operation_InsertBarline_WithDialog",
    "Operation_InsertMeter_WithDialog",
    "Operation_InsertNote_WithDialog",
    "Operation_InsertOrToggleBarline_Style",
    "Operation_InsertPageBreak",
    "Operation_InsertReturn_WithDialog",
    "Operation_InsertSymbol_AccompMarker",
    "Operation_InsertSymbol_Barline",
    "Operation_InsertSymbol_Meter",
    "Operation_InsertSymbol_Return",
    "Operation_InsertSymbol_SingleNote",
    "Operation_InsertText_WithDialog",
    "Operation_JustifyCaretLine_AdjustAllSymbol",
    "Operation_JustifyCaretLine_AdjustLastSymbol",
    "Operation_JustifyCaretLine_AdjustSelectedMeasures",
    "Operation_JustifySelectedLines_AdjustAllSymbol",
    "Operation_LockAWCoefToGrid_CaretLine",
    "Operation_LockAWCoefToGrid_SelectedLines",
    "Operation_LockAWCoef_Selected",
    "Operation_LockAWCoef_SelectedLines",
    "Operation_Lyric_AddBiaoDian_Highlight",
    "Operation_Lyric_AddPrefix_Highlight",
    "Operation_MakeIntoPagraphToSingleLine_SelectedLines",
    "Operation_MergeAllLyricVerses",
    "Operation_MergeLyric",
    "Operation_MergeLyric_Highlight",
    "Operation_MoveHighlight_BasicSymbol",
    "Operation_MoveLyrics",
    "Operation_NewFile",
    "Operation_NewFileFromTemplate",
    "Operation_OpenFile",
    "Operation_Pan",
    "Operation_PasteAsAttachBranch",
    "Operation_Play",
    "Operation_PowerRestore",
    "Operation_Print",
    "Operation_QuickAdjustHorzSpacing",
    "Operation_QuickAdjustVertSpacing",
    "Operation_QuickStart",
    "Operation_Redo",
    "Operation_Redraw",
    "Operation_ReformatABCText",
    "Operation_ReformatLyricsVerseFromPos_Highlight",
    "Operation_ReformatLyricsVerseFromPos_StandardMode",
    "Operation_RemoveParagraphIndent",
    "Operation_RemoveParagraphIndentForEmptyLine",
    "Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce",
    "Operation_ResizeLineSymbol_Highlight",
    "Operation_RewriteAccidental_Selection_WithDialog",
    "Operation_SaveAs",
    "Operation_SaveFile",
    "Operation_ScatterBarlines_KeepWidth_SelectedLines",
    "Operation_SelectAll",
    "Operation_SelectLyricForEdit",
    "Operation_SelectLyricLockMode",
    "Operation_SetAdjustAWFloatWindowVisible",
    "Operation_SetArcTuplet_Highlight",
    "Operation_SetAttachArcTuplet_Highlight",
    "Operation_SetAuxInfoVisibleToAll",
    "Operation_SetAuxInfoVisibleToDefault",
    "Operation_SetAuxInfoVisibleToNone",
    "Operation_SetEditMode",
    "Operation_SetParagraphJustifyHorz_All",
    "Operation_SetPartName_Highlight",
    "Operation_SetPitchesOfChord_Caret_WithDialog",
    "Operation_SetPitchesOfLeftGrace_Caret_WithDialog",
    "Operation_SetPitchesOfRightGrace_Caret_WithDialog",
    "Operation_SetUnderlineConnectType",
    "Operation_SetUnderlineGroup_Selection_WithDialog",
    "Operation_SetUnderline_CaretOrSelection",
    "Operation_SetViewLocation",
    "Operation_SetViewScaleLevel",
    "Operation_SetupPaper",
    "Operation_ShowDocInfo",
    "Operation_ShowFloatTool",
    "Operation_ShowTaoDiTool",
    "Operation_SpeedEntry",
    "Operation_System_AddExtraLineToBrace_Highlight",
    "Operation_System_AddRepeatDotsToBrace_Highlight",
    "Operation_System_ConvertSelectionToTwoBranches",
    "Operation_System_RemoveSolidLinesAndRepeatDots_Highlight",
    "Operation_System_RestoreToSinglePart_SelectedLines",
    "Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines",
    "Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2",
    "Operation_System_UpdateBrace_Highlight",
    "Operation_TaoDi_Add_FromSelection_Auto",
    "Operation_TaoDi_Change_FromSelection",
    "Operation_TaoDi_Color_FromSelection",
    "Operation_TaoDi_Delete_FromSelection",
    "Operation_ToggleABCSynHighlight",
    "Operation_ToggleAuxInfoVisible_NoneOrDefault",
    "Operation_ToggleAuxInfo_ShowAWCoefLockedMarker",
    "Operation_ToggleAuxInfo_ShowAttachmentsSymbol",
    "Operation_ToggleAuxInfo_ShowBarNumber",
    "Operation_ToggleAuxInfo_ShowGrid",
    "Operation_ToggleAuxInfo_ShowHidedSymbol",
    "Operation_ToggleAuxInfo_ShowLineNumber",
    "Operation_ToggleAuxInfo_ShowLyricVerseStart",
    "Operation_ToggleAuxInfo_ShowPageMarginMarker",
    "Operation_ToggleAuxInfo_ShowPageNumber",
    "Operation_ToggleAuxInfo_ShowPageSymbol",
    "Operation_ToggleAuxInfo_ShowReturnSymbol",
    "Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker",
    "Operation_ToggleAuxInfo_ShowSymbolAttachIndicator",
    "Operation_ToggleDVGroup_Caret",
    "Operation_ToggleDVGroup_CaretOrSelction",
    "Operation_ToggleDVGroup_Selection",
    "Operation_ToggleEditMode",
    "Operation_ToggleEditMode_StandardAndExtend",
    "Operation_ToggleFloatTool",
    "Operation_ToggleHideLevel_Highlight",
    "Operation_ToggleHideLevel_Selection",
    "Operation_ToggleHighlight_ExtendMode",
    "Operation_ToggleHighlight_PageMode",
    "Operation_ToggleParagraphJustifyHorz_All",
    "Operation_ToggleParagraphJustifyHorz_Caret",
    "Operation_TogglePartName_Highlight",
    "Operation_ToggleShowAdjustAWFloatWindow",
    "Operation_ToggleTaoDiTool",
    "Operation_ToggleUnderlineConnect_Caret",
    "Operation_ToggleUnderline_CaretOrSelection",
    "Operation_ToggleUnderline_Selection",
    "Operation_Transpose_CaretOrSelection_WithoutDialog",
    "Operation_Transpose_Selection_WithDialog_Semitone",
    "Operation_Undo",
    "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines",
    "Operation_UnlockAWCoef_CaretLine",
    "Operation_UnlockAWCoef_SelectedLines",
    "Operation_UnlockAWCoef_Selection",
    "Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection",
    "Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged",
    "Operation_Watch",
    "Operation_Zoom",
    "Operation_ZoomAtCenter",
    "Operation_ZoomDuration_Selection_WithDialog",
    "Operation_ZoomFontSize_Lyric",
    "Operation_ZoomFontSize_Note",
    "Operation_ZoomFontSize_TitleBlock",
};

// Commands that only another command runs, with that command.
const std::map<QString, QString> cReachedFromCommand = {
    {u"Operation_AddAttachArc_CaretOrHighlight"_qs, u"Operation_AddAttachArc_CaretOrSelection"_qs},
    {u"Operation_AddAttachArc_Selection"_qs, u"Operation_AddAttachArc_CaretOrSelection"_qs},
    {u"Operation_AddAttachFangZi_Caret"_qs, u"Operation_AddAttachFangZi_CaretOrSelection"_qs},
    {u"Operation_AddAttachFangZi_Selection"_qs, u"Operation_AddAttachFangZi_CaretOrSelection"_qs},
    {u"Operation_AddFangZi_WithDialog"_qs, u"Operation_AddOrRemoveFangZi"_qs},
    {u"Operation_AddGuZhengSymbol_BanQianHua_Highlight"_qs, u"Operation_AddGuZhengSymbol_Highlight_WithDialog"_qs},
    {u"Operation_AddGuZhengSymbol_ZhengBanHua_Highlight"_qs, u"Operation_AddGuZhengSymbol_Highlight_WithDialog"_qs},
    {u"Operation_AddTupletArc_Selection_WithDialog"_qs, u"Operation_AddOrRemoveTupletArc"_qs},
    {u"Operation_AdjustAWCoefToGrid_Caret_KeepWidth"_qs, u"Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline"_qs},
    {u"Operation_ChangeNote_SetDuration_Caret"_qs, u"Operation_ChangeNote_ToggleDuration_Caret"_qs},
    {u"Operation_ChangeNote_ToggleUnderline_Caret"_qs, u"Operation_ToggleUnderline_CaretOrSelection"_qs},
    {u"Operation_ClipBoard_ExtendMode_Copy"_qs, u"Operation_Clipboard_Copy"_qs},
    {u"Operation_ClipBoard_ExtendMode_Cut"_qs, u"Operation_Clipboard_Cut"_qs},
    {u"Operation_ClipBoard_ExtendMode_Paste"_qs, u"Operation_Clipboard_Paste"_qs},
    {u"Operation_ClipBoard_PageMode_Copy"_qs, u"Operation_Clipboard_Copy"_qs},
    {u"Operation_ClipBoard_PageMode_Cut"_qs, u"Operation_Clipboard_Cut"_qs},
    {u"Operation_ClipBoard_PageMode_Paste"_qs, u"Operation_Clipboard_Paste"_qs},
    {u"Operation_EditAttachDynamic"_qs, u"Operation_DblClick_AttachDynamic"_qs},
    {u"Operation_EditSymbol_Meter"_qs, u"Operation_InsertMeter_WithDialog"_qs},
    {u"Operation_EditTitleBlockAsPageSymbol"_qs, u"Operation_AddTitleBlockAsPageSymbol"_qs},
    {u"Operation_EditTitleBlock_ChangeKey"_qs, u"Operation_CalcKeyAndTempo"_qs},
    {u"Operation_EditTitleBlock_ChangeTempo"_qs, u"Operation_CalcKeyAndTempo"_qs},
    {u"Operation_RemoveParagraphIndentForEmptyLine"_qs, u"Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce"_qs},
    {u"Operation_SetAuxInfoVisibleToDefault"_qs, u"Operation_ToggleAuxInfoVisible_NoneOrDefault"_qs},
    {u"Operation_SetAuxInfoVisibleToNone"_qs, u"Operation_ToggleAuxInfoVisible_NoneOrDefault"_qs},
    {u"Operation_SetParagraphJustifyHorz_All"_qs, u"Operation_ToggleParagraphJustifyHorz_All"_qs},
    {u"Operation_ShowTaoDiTool"_qs, u"Operation_ToggleTaoDiTool"_qs},
    {u"Operation_ToggleDVGroup_Caret"_qs, u"Operation_ToggleDVGroup_CaretOrSelction"_qs},
    {u"Operation_ToggleDVGroup_Selection"_qs, u"Operation_ToggleDVGroup_CaretOrSelction"_qs},
    {u"Operation_ToggleUnderline_Selection"_qs, u"Operation_ToggleUnderline_CaretOrSelection"_qs},
};

// Commands without a road of their own, and why.
const std::map<QString, const char *> cNoRoad = {
    {u"Operation_AddAttachDynamic_Selection"_qs, "a hairpin over the selection: no key, item or button names it"},
    {u"Operation_AddLongRest_CaretOrSelection"_qs,
        "the long rest comes with its dialog's command; no road names this one"},
    {u"Operation_AlignBranch_Highlight"_qs, "its click handler is tied to no button of the layout bar"},
    {u"Operation_LockAWCoefToGrid_CaretLine"_qs, "no key, item or button names it"},
    {u"Operation_LockAWCoefToGrid_SelectedLines"_qs, "no key, item or button names it"},
    {u"Operation_SetViewLocation"_qs, "a service of the window for its view; no key, item or button names it"},
    {u"Operation_ToggleShowAdjustAWFloatWindow"_qs, "no key, item or button names it"},
    {u"Operation_UnlockAWCoef_CaretLine"_qs, "no key, item or button names it"},
};

// A function of the window's sources (or a file's tables outside any function) and the names its text
// mentions.
struct TNode
{
    // For a function this is the bare identifier before the first parenthesis, without its class.
    // Methods of different classes, overloads, and a constructor with its destructor therefore
    // share one name. It is empty when no identifier stands directly before a parenthesis on the
    // line, as in "bool operator==(const A &L)"; since empty words are dropped from the mentions,
    // nothing can lead to such a node.
    QString Name;
    // Every word of the code goes in, not just calls: keywords, types, parameters and words inside
    // string literals too. This is how a command handed over as a member pointer or named in a
    // table entry counts as mentioned. The signature line is included, so a function normally
    // mentions itself.
    std::set<QString> Mentions;
};

// The macro has to expand to a string literal, because it is joined with the relative path at
// compile time. Nothing here checks that the folder exists; a wrong path shows up as too few nodes
// at the start of the test.
QString SourceFolder()
{
    return QDir(QStringLiteral(NUMBRIX_TEST_DATA "/../../src/app")).absolutePath();
}

// Judges a single line by its layout, without parsing. It depends on definitions starting in
// column zero with the opening parenthesis on that same line, and on the contents of functions
// being indented. "void TFormNbx4Main::Operation_Undo()" starts a function, while "
// Operation_Undo();" does not because of its indent.
bool StartsFunction(const QString &ALine)
{
    // The empty test must come first, since the next one reads the first character. With CRLF
    // files a blank line still holds a carriage return, which counts as space and is turned away
    // here too.
    if (ALine.isEmpty() || ALine[0].isSpace()) return false;
    // These are plain prefix tests on the line. Lines they turn away stay with whatever scope is
    // open, which between functions is the file's tables. So the text of a column-zero "const "
    // table counts as file scope even when its first line has a parenthesis, and whatever that
    // table names is treated as able to run.
    for (const char *AWord : {"#", "//", "}", "{", "namespace", "using", "struct", "class", "enum", "template",
             "const ", "constexpr", "static_assert", "extern", "inline constexpr"})
        if (ALine.startsWith(QLatin1String(AWord))) return false;
    // The closing semicolon tells a declaration such as "void F();" from a definition. A signature
    // whose parameters run on to the next line ends in a comma and still passes. Trimming keeps a
    // trailing space or carriage return from hiding the semicolon.
    return ALine.contains(u'(') && !ALine.trimmed().endsWith(u';');
}

// Reads each source file once, line by line, with one scope open at a time: either the file's
// tables or the function last started. The words of a line go to the open scope. The result holds,
// file by file, first the tables node and then the functions in the order they appear.
std::vector<TNode> ReadNodes()
{
    // Only the first match on a line is used, so the name is the one before the parameter list and
    // not one inside it. "void TFormNbx4Main::Operation_Undo()" gives "Operation_Undo", because
    // the class name is followed by colons and not by a parenthesis.
    static const QRegularExpression cName(QStringLiteral("(\\w+)\\s*\\("));
    // An underscore is a word character, so a command's name stays in one piece, while "::", "->",
    // "&" and quotes split. Without the Unicode option, characters outside ASCII are separators as
    // well, so Chinese text in literals yields no words.
    static const QRegularExpression cWords(QStringLiteral("\\W+"));
    std::vector<TNode> ANodes;
    const QDir AFolder(SourceFolder());
    // Only .cpp files directly in the folder are read, not those in subfolders. Headers get no
    // nodes, which is why the test looks up commands defined in the window's header separately.
    // Sorting by name keeps the node order the same from run to run.
    for (const QString &AFile : AFolder.entryList({QStringLiteral("*.cpp")}, QDir::Files, QDir::Name)) {
        QFile F(AFolder.filePath(AFile));
        // A file that cannot be opened is passed over without a message. Its functions are then
        // missing from the walk, so commands reached only through them would be reported as having
        // no road.
        if (!F.open(QIODevice::ReadOnly)) continue;
        const QStringList ALines = QString::fromUtf8(F.readAll()).split(u'\n');
        // The angle brackets keep this name apart from real ones: mentions consist of word
        // characters only, so none can equal it. The test finds these nodes by the "<tables"
        // prefix and starts its walk from them.
        TNode AFileScope {u"<tables of "_qs + AFile + u'>', {}};
        // Points either at the local file scope or at the last element of the function list below.
        // Adding a function may move that list in memory, so the pointer has to be set again right
        // after each addition, before anything is written through it.
        TNode *ACurrent = &AFileScope;
        std::vector<TNode> AFunctions;
        for (const QString &ALine : ALines) {
            // A new start takes over even when the previous function has not been closed by a
            // brace in column zero. There is no jump to the next line here: the signature goes on
            // to the word collection below, so parameter types and the function's own name become
            // mentions.
            if (StartsFunction(ALine)) {
                AFunctions.push_back({cName.match(ALine).captured(1), {}});
                ACurrent = &AFunctions.back();
            } else if (ALine.startsWith(u'}') && ACurrent != &AFileScope) {
                // A brace in column zero ends the function, and later lines belong to the file's
                // tables again until the next start. Indented braces of inner blocks do not get
                // here. When the file scope is already open, as at the end of a table, the line
                // simply goes on to the word collection.
                ACurrent = &AFileScope;
                continue;
            }
            // Keeps the part before the first "//", so a command named only in a line comment
            // gains no road from it. The cut takes no account of quotes: a literal containing "//"
            // is cut there too, and the rest of that line adds no words.
            QString ACode = ALine.section(QStringLiteral("//"), 0, 0);
            for (const QString &W : ACode.split(cWords, Qt::SkipEmptyParts)) ACurrent->Mentions.insert(W);
        }
        // Moving is possible only now, after the last line of the file, because the current-scope
        // pointer may still refer to this object or into the function list while lines are being
        // read.
        ANodes.push_back(std::move(AFileScope));
        for (TNode &N : AFunctions) ANodes.push_back(std::move(N));
    }
    return ANodes;
}

// Goes by the prefix and not by the list at the top. A function with this prefix that the list
// does not name still counts as a command when it is the caller, so being mentioned by it is not a
// road.
bool IsCommand(const QString &AName)
{
    return AName.startsWith(u"Operation_"_qs);
}

} // namespace

// Works in three steps: mark by name what can run, collect the words of the window's header, then
// sort each listed command by who mentions it. A command passes if a running non-command mentions
// it and neither exception table lists it, if only commands mention it and the one listed for it
// is among them, or if nothing running mentions it and it is listed as having no road.
TEST(CommandRoadsTest, EveryNamedCommandHasARoad)
{
    const std::vector<TNode> ANodes = ReadNodes();
    // Guards against a wrong folder or a reader that no longer recognises the layout of the
    // sources. Stopping here prints the folder once, where going on would give a failure for
    // command after command.
    ASSERT_GT(ANodes.size(), 1000u) << SourceFolder().toStdString();
    // What can run: the window's construction, every file's tables and the event handlers, then
    // whatever a running function mentions.
    std::map<QString, std::vector<const TNode *>> AByName;
    // The map holds pointers into the node list, which is constant and outlives the map's use, so
    // they stay valid. One name can have several nodes, and they are treated together: if the name
    // is live, the mentions of all of them are followed.
    for (const TNode &N : ANodes) AByName[N.Name].push_back(&N);
    // Holds names, not nodes. A name is put in at the moment it is queued, so it is queued at most
    // once and the walk ends even when functions mention each other in a circle.
    std::set<QString> ALive;
    std::vector<QString> AToDo;
    // The test on the ending takes in handlers such as keyPressEvent from every class in the
    // folder, not just the main window. The constructor's name also brings in the destructor, as
    // both are stored under the class name.
    for (const TNode &N : ANodes)
        if (N.Name.startsWith(u"<tables"_qs) || N.Name == u"TFormNbx4Main"_qs || N.Name.endsWith(u"Event"_qs)
            || N.Name == u"eventFilter"_qs)
            if (ALive.insert(N.Name).second) AToDo.push_back(N.Name);
    // Names are taken from the end of the list, but the order has no effect on the final set.
    // Commands are followed like other functions, so a helper that only a command calls is live
    // too, and a command mentioned by that helper has the helper as its road.
    while (!AToDo.empty()) {
        const QString AName = AToDo.back();
        AToDo.pop_back();
        // The lookup adds no entries to the map, because only names that have a node are ever
        // queued. Mentions without a node, such as keywords, types and library calls, are dropped
        // by the count test.
        for (const TNode *N : AByName[AName])
            for (const QString &M : N->Mentions)
                if (AByName.count(M) && ALive.insert(M).second) AToDo.push_back(M);
    }

    // The commands defined in the window's header.
    std::set<QString> AHeader;
    // A command whose body stands in the header has no node, since only .cpp files are read. Any
    // word of the header is enough for the existence check below, so a mere declaration or a
    // comment there satisfies it as well.
    QFile AHeaderFile(SourceFolder() + u"/Nbx4.Form.Main.h"_qs);
    ASSERT_TRUE(AHeaderFile.open(QIODevice::ReadOnly));
    for (const QString &W :
        QString::fromUtf8(AHeaderFile.readAll()).split(QRegularExpression(u"\\W+"_qs), Qt::SkipEmptyParts))
        AHeader.insert(W);

    // Failures are gathered by kind and reported after the loop, so one run shows all of them in
    // the order of the command list.
    QStringList ANoRoad, AOnlyFromCommands, AListedWrongly;
    for (const char *ACommandName : cCommands) {
        const QString ACommand = QString::fromLatin1(ACommandName);
        SCOPED_TRACE(ACommandName);
        // This is an expectation and not an assertion, so the loop goes on to the remaining
        // commands. The trace set above adds the command's name to the message. A misspelt name in
        // the list is normally caught here.
        EXPECT_TRUE(AByName.count(ACommand) || AHeader.count(ACommand)) << "the window has no such command";
        // Callers are kept by name in two sets: running functions that are not commands, which are
        // roads, and running commands. The command's own nodes are left out below, since its
        // signature line mentions it and it would otherwise appear as its own caller.
        std::set<QString> ARoads, ACommands;
        for (const TNode &N : ANodes)
            if (N.Name != ACommand && ALive.count(N.Name) && N.Mentions.count(ACommand))
                (IsCommand(N.Name) ? ACommands : ARoads).insert(N.Name);
        // Both exception tables are looked up only for names in the command list. An entry under
        // any other name is never read and has no effect on the result.
        const bool bListedNoRoad = cNoRoad.count(ACommand) > 0;
        const auto AFrom = cReachedFromCommand.find(ACommand);
        // A real road outweighs everything else, so an entry in either exception table is then out
        // of date and gets reported. If, say, a tool button handler came to run
        // Operation_AlignBranch_Highlight, its entry among the commands without a road would have
        // to go.
        if (!ARoads.empty()) {
            if (bListedNoRoad || AFrom != cReachedFromCommand.end()) AListedWrongly << ACommand;
        } else if (!ACommands.empty()) {
            // The listed command only has to be one of the callers; further ones do no harm.
            // Operation_ShowTaoDiTool passes if Operation_ToggleTaoDiTool is among the running
            // commands that mention it. The table of commands without a road is not consulted
            // here, so a command listed there fails as soon as a running command mentions it,
            // until it is entered with that caller instead.
            if (AFrom == cReachedFromCommand.end() || !ACommands.count(AFrom->second)) AOnlyFromCommands << ACommand;
        } else if (!bListedNoRoad)
            ANoRoad << ACommand;
    }
    // This list also takes in a command entered with a calling command that no longer mentions it,
    // or that can no longer run, because with no caller left only the table of commands without a
    // road can excuse it.
    EXPECT_TRUE(ANoRoad.isEmpty()) << "no road reaches: " << ANoRoad.join(u", "_qs).toStdString();
    EXPECT_TRUE(AOnlyFromCommands.isEmpty())
        << "reached only from another command, not the one listed: " << AOnlyFromCommands.join(u", "_qs).toStdString();
    EXPECT_TRUE(AListedWrongly.isEmpty())
        << "listed without a road, but a road reaches them: " << AListedWrongly.join(u", "_qs).toStdString();
}

} // namespace CommandRoadsTest_cpp
