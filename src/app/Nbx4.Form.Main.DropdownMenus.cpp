// The drop-down menus hanging on tool buttons: their commands and their help items, all from one table. A help
// item shows a short text on how a feature is reached by mouse and keys, in one of three ways: a message of lines,
// a message box with its own caption, or a question whose Yes opens the matching option dialog. The handlers of
// the extend bar's articulation, repeat-mark and dynamics buttons live here too, shared with their menu items.
#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Form.EditApplicationOptions.h"

#include <QAction>
#include <QMenu>

namespace {

// The kind settles which fields of a row are used and where it is handled.
// CreateDropdownMenus_ToolBars deals with dikSeparator and dikHeading itself, giving them no click
// handler; the other four are connected to RunItem, which switches on the kind. A new kind
// therefore needs a case in RunItem, a helper that fills its fields, and, if it has no action
// name, its own branch while the menus are built.
enum TDropdownItemKind : uint8_t
{
    dikCommand, // runs Run
    dikMessage, // the lines as one message
    dikBox, // the lines in a message box with its own caption
    dikQuestion, // the lines as a Yes/No question; Yes runs Run
    dikHeading, // a caption that only names the items below it
    dikSeparator
};

using TCommand = std::function<bool(TFormNbx4Main &M)>;

// One row of the table. It is an aggregate that the helpers below fill by position, so the order
// of the fields is part of their contract: a field put in the middle shifts the values after it.
// Menu and Kind have no default because the helpers always give them; the rest may be left off at
// the end, as Sep does after the kind.
struct TrecDropdownItem
{
    // The text handed to NamedMenu to find the menu the row is added to. Separators and headings
    // need it as well, since a row belongs to a menu by this field and not by its place next to
    // other rows.
    const char *Menu;
    TDropdownItemKind Kind;
    // Null for headings and separators, which must be handled before the name is passed to
    // NamedAction.
    const char *Name = nullptr; // the action's name
    const char16_t *Caption = nullptr;
    // Filled for dikCommand and dikQuestion, the two kinds whose case in RunItem calls it. An
    // empty std::function throws std::bad_function_call when called, so a row of either kind must
    // not be built without one.
    TCommand Run = nullptr;
    // The text in display order, without line ends: these are added when it is shown. An empty
    // string in the list gives a blank line.
    QStringList Lines = {};
    // The title of the message box, read for dikBox alone; the other kinds leave it null.
    const char16_t *BoxCaption = nullptr;
};

// Lines and BoxCaption keep their defaults. The command is taken by value and moved, so a lambda
// written in the table is turned into a TCommand once and then handed on.
TrecDropdownItem Cmd(const char *AMenu, const char *AName, const char16_t *ACaption, TCommand ARun)
{
    return {AMenu, dikCommand, AName, ACaption, std::move(ARun)};
}

// The nullptr holds the place of Run, which comes before Lines in the record; without it the lines
// would be matched against the wrong field.
TrecDropdownItem Msg(const char *AMenu, const char *AName, const char16_t *ACaption, QStringList ALines)
{
    return {AMenu, dikMessage, AName, ACaption, nullptr, std::move(ALines)};
}

// The parameters are not in the order of the fields: the box caption comes before the lines here
// but after them in the record, so that a row in the table reads caption, box caption, text.
TrecDropdownItem Box(const char *AMenu, const char *AName, const char16_t *ACaption, const char16_t *ABoxCaption, QStringList ALines)
{
    return {AMenu, dikBox, AName, ACaption, nullptr, std::move(ALines), ABoxCaption};
}

// Here too the order differs from the record: the question's lines come first and the command for
// Yes last, while Run stands before Lines in the fields.
TrecDropdownItem Ask(const char *AMenu, const char *AName, const char16_t *ACaption, QStringList ALines, TCommand ARun)
{
    return {AMenu, dikQuestion, AName, ACaption, std::move(ARun), std::move(ALines)};
}

// A heading has no action name, so it cannot be looked up through NamedAction; its action is made
// directly by the menu.
TrecDropdownItem Heading(const char *AMenu, const char16_t *ACaption)
{
    return {AMenu, dikHeading, nullptr, ACaption};
}

// The menu name is enough: the name and caption stay null and are not read, because the loop that
// builds the menus leaves a separator row before it reaches them.
TrecDropdownItem Sep(const char *AMenu)
{
    return {AMenu, dikSeparator};
}

// A text line of dashes that sets the introduction or the notes of a help message apart from its
// numbered points. It goes into Lines as an ordinary entry and gets its line ends from the join.
const QString Rule = QStringLiteral("----------------------------------------");

// The items of the extend bar's arc menu act on the highlighted basic symbol only: without one, its message.
TCommand OnHighlight(TCommand ARun)
{
    // The wrapper runs at the click and not while the table is built, so the highlight is tested
    // as it stands at that moment. The command is moved into the closure because the parameter is
    // gone once this function returns.
    return [ARun = std::move(ARun)](TFormNbx4Main &M) {
        // The check needs a variable for the symbol it finds, but the value is not used here: the
        // wrapped commands take no index and work from the form's own state. What counts is the
        // returned bool.
        int32_t AHost = -1;
        // The && keeps the order: when the check fails, the command is not called and the click
        // yields false.
        return M.CheckHighlightBasicSymbol(AHost, true) && ARun(M);
    };
}

// "修改删除" of the special texts and the extension symbols (only the texts have line symbols).
QStringList EditAttachmentHelp(bool bText)
{
    // The word put into the sentences below. It stands for the same thing throughout one message,
    // so both variants can share most of their patterns.
    const QString AWhat = bText ? QStringLiteral("特殊文字") : QStringLiteral("扩展符号");
    // The list opens with two lines that carry no number, the introduction and the rule, and then
    // point (1). The count below relies on exactly two such lines.
    QStringList ALines {QStringLiteral("以下操作均在扩展模式下进行："), Rule,
        QStringLiteral("(1) 鼠标拖动%1，可以移动其位置.").arg(AWhat)};
    // This extra point moves the numbers of all later points up by one, which is why they are
    // computed and not written into the text.
    if (bText) ALines << QStringLiteral("(2) 对于线条类的特殊文字，鼠标拖动其两端，可以调整其长度.");
    // The number of points so far, that is the lines less the introduction and the rule. For texts
    // the list has 4 lines, so N is 2 and the points below run from (3) to (7); for extension
    // symbols it has 3, so N is 1 and they run from (2) to (6). Another unnumbered line above
    // would need the 2 changed.
    const int32_t N = int32_t(ALines.size()) - 2;
    // QString::arg fills the lowest marker still present, so the number has to be given first for
    // %1 and the word after it for %2. In the last point the two-argument arg fills %2 and %3
    // together, so the inserted word is not itself searched for markers.
    ALines << QStringLiteral("(%1) 点击高亮%2之后，按方向键可以微调其位置(加按Shift则是粗调).").arg(N + 1).arg(AWhat)
           << QStringLiteral("(%1) 按Alt+上下方向键可以调整其大小.").arg(N + 2)
           << (bText ? QStringLiteral("(%1) 按Alt+左右方向键可以调整其角度(加按Shift则是每次旋转90度).").arg(N + 3)
                     : QStringLiteral("(%1) 按Alt+左右方向键可以调整其角度(加按Shift则是粗调).").arg(N + 3))
           << QStringLiteral("(%1) 按Delete键即可删除.").arg(N + 4)
           << QStringLiteral("(%1) 鼠标双击%2，将会弹出“%3”对话框.")
                  .arg(N + 5)
                  .arg(AWhat, bText ? QStringLiteral("修改特殊文字") : QStringLiteral("修改扩展符号"));
    // With the five computed points the message has 9 lines for texts and 8 for extension symbols.
    return ALines;
}

// Both variants have the same two points, so the numbers can be fixed here, unlike in
// EditAttachmentHelp; the word alone changes.
QStringList CopyAttachmentHelp(bool bText)
{
    const QString AWhat = bText ? QStringLiteral("特殊文字") : QStringLiteral("扩展符号");
    return {QStringLiteral("以下操作均在扩展模式下进行："), Rule,
        QStringLiteral("(1) 点击高亮%1，按Ctrl+C复制；然后点击高亮某个音符或者小节线，按Ctrl+V即可粘贴.").arg(AWhat),
        QStringLiteral("(2) 按住Ctrl键，鼠标拖动%1到某个音符或者小节线上，即可复制一份.").arg(AWhat)};
}

// One arg call replaces every %1 of a line, so the word is passed once although it occurs several
// times. It also completes the dialog's name: with 特殊弧线 the text speaks of the dialog 修改特殊弧线, so
// the word must fit both uses.
QStringList SpecialLineHelp_Edit(const QString &AWhat)
{
    // The empty QString between the two points becomes a blank line, as the join puts a CR LF on
    // both sides of it.
    return {QStringLiteral("(1) (在标准模式或者扩展模式下,)鼠标双击%1，将会弹出“修改%1”对话框。在此对话框当中可以对%1进行修改和删除.").arg(AWhat),
        QString(), QStringLiteral("(2) 在扩展模式下,鼠标单击%1，按Delete键即可删除%1.").arg(AWhat)};
}

// The counterpart of SpecialLineHelp_Edit for length and position, used by the special arcs and
// the special voltas with the same words, so a change of wording here shows in both places.
QStringList SpecialLineHelp_Adjust(const QString &AWhat)
{
    return {QStringLiteral("(1) 在扩展模式下,鼠标拖动%1的两端可以调整其长度，拖动其中间部位可以移动其位置.").arg(AWhat), QString(),
        QStringLiteral("(2) 注意：必须取消了“自动对齐行边界”的情况下，才能调整其长度. 双击%1即可修改其“自动对齐行边界”属性.").arg(AWhat)};
}

// The item is captured by value, since the returned function stays in the static table long after
// this call. The lambda is not a member of the form, so the enumeration and the handler it uses
// must be accessible from outside the class; the same holds for the form methods called in the
// table.
TCommand BraceItem(TFormNbx4Main::TNbx4BraceMenuItem AItem)
{
    return [AItem](TFormNbx4Main &M) { return M.DropdownMenu_BraceClick(AItem); };
}

// All the spacing presets go through one form method and differ in the captured value alone, so a
// new preset needs a row in the table and no handler of its own.
TCommand Favorite(TNbx4HorzSpacingFavorites AFavorite)
{
    return [AFavorite](TFormNbx4Main &M) { return M.Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(AFavorite); };
}

// The text is the key that AddMarkOfText looks for in ArticulationMarks, so it must equal an entry
// there: 延长音 finds agitoArticulation_YanYin, while a text with no entry makes the click do
// nothing. The pointer is kept, not the characters, so pass a literal or another string that lives
// as long as the table.
TCommand Articulation(const char16_t *ACaption)
{
    return [ACaption](TFormNbx4Main &M) { return M.ToolBarModeExtend_ArticulationsClick(QString::fromUtf16(ACaption)); };
}

// Works as Articulation does, but against ForceMarks. The menu passes ppp, pp, ff and fff; the
// entries of ForceMarks that begin with 力度- have no row in this table.
TCommand Force(const char16_t *ACaption)
{
    return [ACaption](TFormNbx4Main &M) { return M.ToolBarModeExtend_ForceClick(QString::fromUtf16(ACaption)); };
}

// These lists, like the rule above, are globals of this file, while the table that copies them is
// a static inside a function and is built at its first call. DropdownItems must therefore not be
// called from the initialiser of a global in another file, where they might not be constructed
// yet.
const QStringList HelpWord {QStringLiteral("相关说明")};
const QStringList HelpWordDot {QStringLiteral("相关说明.")};

// Builds the table at the first call and returns the same one afterwards. The rows of a menu
// appear in the order in which they stand here. The result must stay a reference to a static,
// unchanging vector: the click handlers keep references to single rows, and a copy or a vector
// that grows later would leave them dangling.
const std::vector<TrecDropdownItem> &DropdownItems()
{
    using M = TFormNbx4Main;
    // The string, not the variable's name, goes to NamedMenu, and the two are spelled differently
    // here. The action names of this menu's rows repeat the spelling of the string, so do not
    // bring one into line without the others.
    static const char *const ArcAndFangZi = "DropdownMenu_ArcAndFangiZi";
    static const char *const AttachArc = "DropdownMenu_AttachArc";
    static const char *const AttachFangZi = "DropdownMenu_AttachFangZi";
    static const char *const Articulations = "DropdownMenu_Articulations";
    // Not called Force, because a local of that name would hide the helper function Force that the
    // rows of this menu call.
    static const char *const ForceMenu = "DropdownMenu_Force";
    static const char *const AttachText = "DropdownMenu_AttachText";
    static const char *const AttachExtend = "DropdownMenu_AttachExtend";
    static const char *const AttachBranch = "DropdownMenu_AttachBranch";
    static const char *const Brace = "DropdownMenu_Brace";
    static const char *const GraceAndChord = "DropdownMenu_GraceAndChord";
    static const char *const HorzSpacing = "DropdownMenu_HorzSpacingFavorite";
    static const char *const TitleBlock = "DropdownMenu_TitleBlock";
    // Inside a list of lines, {} is an empty string and so a blank line. Some form methods serve
    // two rows: 添加房子 of the standard bar and 特殊房子-完整 of the extend bar make the same call, and
    // 选区声部一变二 is in the temporary voice menu and in the multi-part menu under separate action
    // names. A change to such a method shows in both menus. In the multi-part captions, & marks
    // the shortcut key, as in (&1).
    static const std::vector<TrecDropdownItem> AItems {
        // ---- Arcs and voltas (the standard bar) ----
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AddArc", u"添加或者扩展弧线",
            [](M &F) { return F.Operation_AddOrRemoveArc_Forward(false, false); }),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AddTupletArc", u"添加多连音弧线",
            [](M &F) { return F.Operation_AddOrRemoveTupletArc(); }),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_EditArc", u"修改或者删除弧线",
            {u"(1) (在标准模式或者扩展模式下,)鼠标双击弧线，将会弹出“修改弧线”对话框。在此对话框当中可以对弧线进行修改和删除."_qs, {},
                u"(2) 在标准模式下,把光标定位到弧线之内,按Shift+/即可删除这条弧线."_qs, {},
                u"(3) 在扩展模式下,鼠标单击弧线，按Delete键即可删除弧线."_qs, {},
                u"(4) 再次添加相同的弧线，即可删除这条弧线."_qs}),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_ArcVertLocation", u"调整弧线的垂直位置",
            {u"在扩展模式下,鼠标单击弧线，按上下方向键即可调整弧线的垂直位置."_qs}),
        Ask(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_ArcOptions", u"全局修改弧线的形状和定位",
            {u"此功能位于菜单“编辑-->设置弧线…”当中. 是否现在就调用？"_qs}, [](M &F) { return F.Operation_EditOptions_Arc(); }),
        Sep(ArcAndFangZi),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", u"添加特殊弧线-完整",
            [](M &F) { return F.Operation_AddAttachArc_CaretOrSelection(lscsFull); }),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachArc_AddLeft", u"添加特殊弧线-左半边",
            [](M &F) { return F.Operation_AddAttachArc_CaretOrSelection(lscsLeft); }),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachArc_AddRight", u"添加特殊弧线-右半边",
            [](M &F) { return F.Operation_AddAttachArc_CaretOrSelection(lscsRight); }),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachArc_Edit", u"修改或者删除特殊弧线", SpecialLineHelp_Edit(u"特殊弧线"_qs)),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachArc_Adjust", u"调整特殊弧线的长度和位置",
            SpecialLineHelp_Adjust(u"特殊弧线"_qs)),
        Sep(ArcAndFangZi),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AddFangZi", u"添加房子",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztFangZi, lscsFull); }),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_EditFangZi", u"修改或者删除房子",
            {u"(1) (在标准模式或者扩展模式下,)鼠标双击房子，将会弹出“修改房子”对话框。在此对话框当中可以对房子进行修改和删除."_qs, {},
                u"(2) 在标准模式下,重复一次添加房子的操作，即可删除房子."_qs, {},
                u"(3) 在扩展模式下,鼠标单击房子，按Delete键即可删除房子."_qs}),
        Sep(ArcAndFangZi),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", u"添加特殊房子-完整",
            [](M &F) { return F.Operation_AddAttachFangZi_CaretOrSelection(lscsFull); }),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft", u"添加特殊房子-左半边",
            [](M &F) { return F.Operation_AddAttachFangZi_CaretOrSelection(lscsLeft); }),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", u"添加特殊房子-右半边",
            [](M &F) { return F.Operation_AddAttachFangZi_CaretOrSelection(lscsRight); }),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachFangZi_Edit", u"修改或者删除特殊房子", SpecialLineHelp_Edit(u"特殊房子"_qs)),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AttachFangZi_Adjust", u"调整特殊房子的长度和位置",
            SpecialLineHelp_Adjust(u"特殊房子"_qs)),
        Sep(ArcAndFangZi),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_DeleteArc_All", u"清空所有(标准)弧线", [](M &F) { return F.Operation_DeleteArc_All(); }),
        Cmd(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_AddArcToFitLyric", u"一键反加弧线",
            [](M &F) { return F.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(); }),
        Sep(ArcAndFangZi),
        Msg(ArcAndFangZi, "DropdownMenu_ArcAndFangiZi_Help", u"相关说明", HelpWord),

        // ---- Arcs of the highlighted symbol (the extend bar) ----
        Cmd(AttachArc, "DropdownMenu_AttachArc_AddStandard", u"标准弧线",
            OnHighlight([](M &F) { return F.Operation_AddOrExtendArc_From_Highlight_Forward(); })),
        Cmd(AttachArc, "DropdownMenu_AttachArc_AddFull", u"特殊弧线-完整",
            OnHighlight([](M &F) { return F.Operation_AddAttachArc_Highlight(lscsFull, false); })),
        Cmd(AttachArc, "DropdownMenu_AttachArc_AddLeft", u"特殊弧线-左半边",
            OnHighlight([](M &F) { return F.Operation_AddAttachArc_Highlight(lscsLeft, false); })),
        Cmd(AttachArc, "DropdownMenu_AttachArc_AddRight", u"特殊弧线-右半边",
            OnHighlight([](M &F) { return F.Operation_AddAttachArc_Highlight(lscsRight, false); })),
        Sep(AttachArc),
        Msg(AttachArc, "DropdownMenu_AttachArc_Help", u"相关说明", HelpWord),

        // ---- Voltas and lines of the highlighted symbol (the extend bar) ----
        Cmd(AttachFangZi, "DropdownMenu_AttachFangZi_AddFull", u"特殊房子-完整",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztFangZi, lscsFull); }),
        Cmd(AttachFangZi, "DropdownMenu_AttachFangZi_AddLeft", u"特殊房子-左半边",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztFangZi, lscsLeft); }),
        Cmd(AttachFangZi, "DropdownMenu_AttachFangZi_AddRight", u"特殊房子-右半边",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztFangZi, lscsRight); }),
        Sep(AttachFangZi),
        Cmd(AttachFangZi, "DropdownMenu_AttachFangZi_RepeatNoCount", u"无定次反复",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztRepeatNoCount, lscsFull); }),
        Cmd(AttachFangZi, "DropdownMenu_AttachFangZi_WaveLine", u"波浪线",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztWaveLine, lscsFull); }),
        Cmd(AttachFangZi, "DropdownMenu_AttachFangZi_DashedLine", u"虚线",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztDashedLine, lscsFull); }),
        Cmd(AttachFangZi, "DropdownMenu_AttachFangZi_Line", u"直线",
            [](M &F) { return F.Operation_AddAttachFangZi_Highlight(afztLine, lscsFull); }),
        Sep(AttachFangZi),
        Msg(AttachFangZi, "DropdownMenu_AttachFangZi_Help", u"相关说明", HelpWord),

        // ---- Articulations and repeat marks (the extend bar's last repeat-mark button) ----
        Cmd(Articulations, "DropdownMenu_Articulations_BoYin", u"波音", Articulation(u"波音")),
        Cmd(Articulations, "DropdownMenu_Articulations_BoYin_Down", u"下波音", Articulation(u"下波音")),
        Cmd(Articulations, "DropdownMenu_Articulations_ZhongYin", u"重音", Articulation(u"重音")),
        Cmd(Articulations, "DropdownMenu_Articulations_DunYin", u"顿音", Articulation(u"顿音")),
        Cmd(Articulations, "DropdownMenu_Articulations_BaoChiYin", u"保持音", Articulation(u"保持音")),
        Cmd(Articulations, "DropdownMenu_Articulations_YanChangYin", u"延长音", Articulation(u"延长音")),
        Cmd(Articulations, "DropdownMenu_Articulations_ChanYin", u"颤音", Articulation(u"颤音")),
        Cmd(Articulations, "DropdownMenu_Articulations_HuanQi", u"换气", Articulation(u"换气")),
        Sep(Articulations),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DC", u"反复记号-从头反复", Articulation(u"反复记号-从头反复")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DS", u"反复记号-从记号处反复", Articulation(u"反复记号-从记号处反复")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Fine", u"反复记号-结束", Articulation(u"反复记号-结束")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Coda", u"反复记号-反复省略", Articulation(u"反复记号-反复省略")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Segno", u"反复记号-记号", Articulation(u"反复记号-记号")),
        Sep(Articulations),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DS1", u"DS1", Articulation(u"DS1")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DS2", u"DS2", Articulation(u"DS2")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DS3", u"DS3", Articulation(u"DS3")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DS12", u"DS1.2", Articulation(u"DS1.2")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DS13", u"DS1.3", Articulation(u"DS1.3")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_DS23", u"DS2.3", Articulation(u"DS2.3")),
        Sep(Articulations),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Segno1", u"Segno1", Articulation(u"Segno1")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Segno2", u"Segno2", Articulation(u"Segno2")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Segno3", u"Segno3", Articulation(u"Segno3")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Segno12", u"Segno1.2", Articulation(u"Segno1.2")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Segno13", u"Segno1.3", Articulation(u"Segno1.3")),
        Cmd(Articulations, "DropdownMenu_Articulations_Repeat_Segno23", u"Segno2.3", Articulation(u"Segno2.3")),

        // ---- Dynamics (the extend bar's last dynamics button) ----
        Cmd(ForceMenu, "DropdownMenu_Force_ppp", u"ppp", Force(u"ppp")),
        Cmd(ForceMenu, "DropdownMenu_Force_pp", u"pp", Force(u"pp")),
        Cmd(ForceMenu, "DropdownMenu_Force_ff", u"ff", Force(u"ff")),
        Cmd(ForceMenu, "DropdownMenu_Force_fff", u"fff", Force(u"fff")),

        // ---- Special texts and extension symbols (the extend bar) ----
        Cmd(AttachText, "DropdownMenu_AttachText_Add", u"添加…",
            [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog(); }),
        Cmd(AttachText, "DropdownMenu_AttachText_AddSimple", u"简易添加…",
            [](M &F) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0); }),
        Sep(AttachText),
        Msg(AttachText, "DropdownMenu_AttachText_Edit", u"修改删除", EditAttachmentHelp(true)),
        Msg(AttachText, "DropdownMenu_AttachText_CopyPaste", u"复制粘贴", CopyAttachmentHelp(true)),
        Sep(AttachText),
        Msg(AttachText, "DropdownMenu_AttachText_Help", u"相关说明", HelpWord),
        Cmd(AttachExtend, "DropdownMenu_AttachExtend_Add", u"添加…",
            [](M &F) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); }),
        Cmd(AttachExtend, "DropdownMenu_AttachExtend_AddSimple", u"简易添加…",
            [](M &F) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8); }),
        Sep(AttachExtend),
        Msg(AttachExtend, "DropdownMenu_AttachExtend_Edit", u"修改删除", EditAttachmentHelp(false)),
        Msg(AttachExtend, "DropdownMenu_AttachExtend_CopyPaste", u"复制粘贴", CopyAttachmentHelp(false)),
        Sep(AttachExtend),
        Msg(AttachExtend, "DropdownMenu_AttachExtend_Help", u"相关说明", HelpWord),

        // ---- Temporary voices ----
        Cmd(AttachBranch, "DropdownMenu_AttachBranch_AddNormal", u"添加临时声部(ABC代码)…",
            [](M &F) { return F.Operation_AddAttachBranch_Normal(true); }),
        Cmd(AttachBranch, "DropdownMenu_AttachBranch_AddWithinSymbolEdit", u"添加临时声部(在线编辑)…",
            [](M &F) { return F.Operation_AddAttachBranch_WithinSymbolEdit(); }),
        Cmd(AttachBranch, "DropdownMenu_AttachBranch_ConvertSelection", u"转换选区为临时声部",
            [](M &F) { return F.Operation_ConvertSelectionToAttachBranch(); }),
        Cmd(AttachBranch, "DropdownMenu_AttachBranch_Paste", u"粘贴为临时声部", [](M &F) { return F.Operation_PasteAsAttachBranch(); }),
        Sep(AttachBranch),
        Msg(AttachBranch, "DropdownMenu_AttachBranch_Edit", u"移动修改删除临时声部",
            {u"欲移动修改删除临时声部，可进行如下操作："_qs, u"(1) 鼠标双击临时声部，将会弹出“修改临时声部”对话框，可以进行修改."_qs,
                u"(2) 标准模式下，按住Shift鼠标双击临时声部，即可在线编辑临时声部."_qs,
                u"(3) 扩展模式下，鼠标拖动临时声部，或者点击高亮临时声部之后按方向键，即可移动其位置."_qs,
                u"(4) 在“修改临时声部”对话框当中点击“删除”按钮，即可删除临时声部."_qs,
                u"(5) 扩展模式下，点击高亮临时声部之后，按Delete键即可删除."_qs, Rule, {}, u"注意："_qs,
                u"(1) 添加临时声部之前，必须把光标定位到其所附属的音符的右侧."_qs,
                u"(2) 勾选了“自动对齐主声部”的临时声部，无法调整其水平位置和内部间距."_qs,
                u"(3) 勾选了“自动对齐主声部”的临时声部，其水平位置和内部间距跟随主声部."_qs}),
        Msg(AttachBranch, "DropdownMenu_AttachBranch_Transpose", u"整体调整临时声部音高",
            {u"扩展模式下，点击高亮临时声部，右键菜单\"高亮的临时声部\"，可以将临时声部整体升降8度或者3度."_qs}),
        Msg(AttachBranch, "DropdownMenu_AttachBranch_ToggleAlign", u"切换自动对齐属性",
            {u"切换临时声部的\"自动对齐主声部\"属性:"_qs, {}, u"方法1: 按住Ctrl双击临时声部."_qs,
                u"方法2: 双击临时声部，勾选“自动对齐主声部.”"_qs}),
        Msg(AttachBranch, "DropdownMenu_AttachBranch_Copy", u"复制内容",
            {u"将临时声部的内容复制到内部剪贴板:"_qs, {}, u"方法1: 按住Ctrl和Shift双击临时声部."_qs,
                u"方法2: 扩展模式，点击临时声部，按Ctrl+Q."_qs, {}, u"然后，就可以在标准模式下进行粘贴操作了."_qs}),
        Msg(AttachBranch, "DropdownMenu_AttachBranch_ToSecondMelody", u"转换为第二段临时旋律",
            {u"扩展模式下，点击高亮临时声部，右键菜单\"高亮的临时声部-->转换为第二段临时旋律\". 快捷键为Ctrl+Y."_qs}),
        Sep(AttachBranch),
        Cmd(AttachBranch, "DropdownMenu_AttachBranch_ConvertSelectionToTwoBranches", u"选区声部一变二",
            [](M &F) { return F.Operation_System_ConvertSelectionToTwoBranches(); }),
        Sep(AttachBranch),
        Msg(AttachBranch, "DropdownMenu_AttachBranch_Help", u"相关说明", HelpWordDot),

        // ---- Multi-part systems (the multi-part buttons of the standard and layout bars) ----
        Heading(Brace, u"将选区行作为多声部处理："),
        Cmd(Brace, "DropdownMenu_Brace_AlignLines", u"-->(&1)对齐节拍", BraceItem(M::bmiAlignLines)),
        Cmd(Brace, "DropdownMenu_Brace_Brace", u"-->(&2)+连谱号", BraceItem(M::bmiBrace)),
        Cmd(Brace, "DropdownMenu_Brace_PartName", u"-->(&3)+声部名称", BraceItem(M::bmiPartName)),
        Cmd(Brace, "DropdownMenu_Brace_IndentThenBrace", u"-->(&4)缩进+连谱号", BraceItem(M::bmiIndentThenBrace)),
        Cmd(Brace, "DropdownMenu_Brace_IndentThenBraceAndPartName", u"-->(&5)缩进+连谱号+声部名称",
            BraceItem(M::bmiIndentThenBraceAndPartName)),
        Cmd(Brace, "DropdownMenu_Brace_IndentThenBraceThenAlignLines", u"-->(&6)缩进+连谱号+对齐节拍",
            BraceItem(M::bmiIndentThenBraceThenAlignLines)),
        Cmd(Brace, "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", u"-->(&7)缩进+连谱号+声部名称+对齐节拍",
            BraceItem(M::bmiIndentThenBraceAndPartNameThenAlignLines)),
        Sep(Brace),
        Cmd(Brace, "DropdownMenu_Brace_RestoreToSinglePart", u"(&A)还原成单声部", BraceItem(M::bmiRestoreToSinglePart)),
        Cmd(Brace, "DropdownMenu_Brace_ConvertSelectionToTwoBranches", u"(&B)选区声部一变二",
            [](M &F) { return F.Operation_System_ConvertSelectionToTwoBranches(); }),
        Sep(Brace),
        Msg(Brace, "DropdownMenu_Brace_AddLines", u"添加出头线、贯通小节线等",
            {u"欲给连谱号添加出头线，或者添加多声部之间的贯通小节线(以及反复圆点)，请在扩展模式下点击选中连谱号，然后在相应的右键菜单当中进行操作。"_qs}),
        Ask(Brace, "DropdownMenu_Brace_PartNameList", u"修改声部名称列表",
            {u"在扩展模式下，点击高亮某个声部名称，按上下翻页键即可调整声部名称."_qs, {},
                u"如果想修改后续新添加的声部名称列表，请在菜单“工具-->选项-->多声部”当中进行设置. 是否现在就调用？"_qs},
            [](M &F) { return F.Operation_EditApplicationOptions(aotMultiParts); }),
        Ask(Brace, "DropdownMenu_Brace_BraceType", u"修改连谱号的类型",
            {u"(在标准模式或者扩展模式下)双击某个连谱号即可修改这个连谱号的类型(直括号/花括号/带有直线的花括号)."_qs, {},
                u"如果想修改后续新添加的连谱号的默认类型，请在菜单“工具-->选项-->多声部”当中进行设置. 是否现在就调用？"_qs},
            [](M &F) { return F.Operation_EditApplicationOptions(aotMultiParts); }),
        Sep(Brace),
        Msg(Brace, "DropdownMenu_Brace_Help", u"相关说明", HelpWordDot),

        // ---- Grace notes and chords ----
        Cmd(GraceAndChord, "DropdownMenu_GraceAndChord_SetLeftGrace", u"设置前倚音…",
            [](M &F) { return F.Operation_SetPitchesOfLeftGrace_Caret_WithDialog(); }),
        Cmd(GraceAndChord, "DropdownMenu_GraceAndChord_SetRightGrace", u"添加后倚音…",
            [](M &F) { return F.Operation_SetPitchesOfRightGrace_Caret_WithDialog(); }),
        Cmd(GraceAndChord, "DropdownMenu_GraceAndChord_SetChord", u"设置和弦音…",
            [](M &F) { return F.Operation_SetPitchesOfChord_Caret_WithDialog(); }),
        Sep(GraceAndChord),
        Cmd(GraceAndChord, "DropdownMenu_GraceAndChord_ConvertToLeftGrace", u"转换选区到前倚音",
            [](M &F) { return F.Operation_ConvertSelectionToLeftGrace(); }),
        Cmd(GraceAndChord, "DropdownMenu_GraceAndChord_ConvertToRightGrace", u"转换选区到后倚音",
            [](M &F) { return F.Operation_ConvertSelectionToRightGrace(); }),
        Cmd(GraceAndChord, "DropdownMenu_GraceAndChord_ConvertToChord", u"转换选区到和弦",
            [](M &F) { return F.Operation_ConvertSelectionToChord(); }),
        Sep(GraceAndChord),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_QuickLeftGrace", u"快速添加前倚音",
            {u"(1) 先按I键(松开)，再按某个音符键，就给光标左侧的音符添加了相应的前倚音."_qs, {},
                u"(2) 相同的操作可以删除已有的前倚音."_qs, {}, u"(3) 注意：必须先输入主音，才能添加倚音."_qs}),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_MouseLeftGrace", u"鼠标添加前倚音",
            {u"(1) 按下Ctrl再点击工具栏当中的某个音符按钮，就给光标左侧的音符添加了相应的前倚音."_qs, {},
                u"(2) 相同的操作可以删除已有的前倚音."_qs, {}, u"(3) 注意：必须先输入主音，才能添加倚音."_qs}),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_DeleteLeftGrace", u"删除前倚音",
            {u"(1) 按F2可以设置(包含删除)光标左侧音符所附属的全部前倚音."_qs, {},
                u"(2) 使用添加前倚音相同的操作，可以删除已有的前倚音."_qs}),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_DeleteRightGrace", u"删除后倚音",
            {u"(1) 鼠标双击后倚音，在弹出的对话框当中点击“删除”按钮即可删除."_qs, {},
                u"(2) 在扩展模式下，点击高亮后倚音，按Delete键即可删除."_qs}),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_QuickChord", u"快速添加和弦音",
            {u"(1) 先按O键(松开)，再按某个音符键，就给光标左侧的音符添加了相应的和弦音."_qs, {},
                u"(2) 相同的操作可以删除已有的和弦音."_qs}),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_MouseChord", u"鼠标添加和弦音",
            {u"按下Alt再点击工具栏当中的某个音符按钮，就给光标左侧的音符添加了相应的和弦音"_qs, {},
                u"相同的操作可以删除已有的和弦音."_qs}),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_DeleteChord", u"删除和弦",
            {u"(1) 按F3可以设定(包含删除)光标左侧的音符的和弦音."_qs, {}, u"(2) 使用添加和弦音同的操作，可以删除已有的和弦音."_qs}),
        Sep(GraceAndChord),
        Ask(GraceAndChord, "DropdownMenu_GraceAndChord_ChordOptions", u"设置和弦参数",
            {u"此功能位于菜单“编辑-->设置和弦…”当中. 是否现在就调用？"_qs}, [](M &F) { return F.Operation_EditOptions_Chord(); }),
        Msg(GraceAndChord, "DropdownMenu_GraceAndChord_Help", u"相关说明",
            {u"相关说明："_qs, Rule,
                u"(1) 无论前倚音还是后倚音，都是附属在主音上的. 所以，进行添加倚音的操作之前，必须先录入主音，并且把光标定位到主音的右侧."_qs, {},
                u"(2) 后倚音在扩展模式下可以鼠标拖动，自由调整其位置."_qs, {}, u"(3) 后倚音实际上是一种特殊文字."_qs, {},
                u"(4) 欲修改倚音，请先删除，再重新添加."_qs, {},
                u"(5) 添加和弦音之前，同样必须先录入主音，并且把光标定位到主音的右侧."_qs}),

        // ---- Global horizontal spacing (the layout bar) ----
        Cmd(HorzSpacing, "DropdownMenu_HorzSpacingFavorite_VeryNarrow", u"很紧", Favorite(hsfVeryNarrow)),
        Cmd(HorzSpacing, "DropdownMenu_HorzSpacingFavorite_Narrow", u"稍紧", Favorite(hsfNarrow)),
        Cmd(HorzSpacing, "DropdownMenu_HorzSpacingFavorite_Normal", u"标准", Favorite(hsfNormal)),
        Cmd(HorzSpacing, "DropdownMenu_HorzSpacingFavorite_Widely", u"稍松", Favorite(hsfWidely)),
        Cmd(HorzSpacing, "DropdownMenu_HorzSpacingFavorite_VeryWidely", u"很松", Favorite(hsfVeryWidely)),
        Cmd(HorzSpacing, "DropdownMenu_HorzSpacingFavorite_Linear", u"线性", Favorite(hsfLinear)),
        Cmd(HorzSpacing, "DropdownMenu_HorzSpacingFavorite_SameGap", u"等距", Favorite(hsfSameGap)),

        // ---- The title block (the main bar's "标题") ----
        Heading(TitleBlock, u"标准标题："),
        Cmd(TitleBlock, "DropdownMenu_TitleBlock_Standard_Setup", u"-->设置…", [](M &F) { return F.Operation_EditTitleBlock(-1); }),
        Box(TitleBlock, "DropdownMenu_TitleBlock_Standard_Edit", u"-->修改删除", u"修改删除标准标题",
            {u"(1) 按F11或者鼠标双击标题，将会弹出“修改标题”对话框，可以修改和删除标题."_qs}),
        Heading(TitleBlock, u"特殊标题："),
        Box(TitleBlock, "DropdownMenu_TitleBlock_Special_Add", u"-->添加…", u"添加特殊标题",
            {u"(1) 按Shift+F11将会弹出“添加特殊标题”对话框，可以添加特殊标题."_qs, {},
                u"(2) 页面模式下，点击工具栏当中的“特殊标题”按钮，可以添加特殊标题."_qs, {},
                u"(3) 页面模式下，可以鼠标拖动特殊标题的位置."_qs}),
        Box(TitleBlock, "DropdownMenu_TitleBlock_Special_Edit", u"-->修改删除", u"修改删除特殊标题",
            {u"(1) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，可以修改特殊标题."_qs, {},
                u"(2) 在“修改特殊标题”对话框当中点击“删除”按钮，即可删除特殊标题."_qs, {},
                u"(3) 页面模式下，点击高亮特殊标题之后，按Delete键即可删除."_qs, {},
                u"(4) 页面模式下，可以鼠标拖动特殊标题的位置."_qs}),
        Sep(TitleBlock),
        Cmd(TitleBlock, "DropdownMenu_TitleBlock_Fonts", u"设置字体…", [](M &F) { return F.Operation_EditTextFonts(0); }),
        Box(TitleBlock, "DropdownMenu_TitleBlock_Second", u"添加第二首标题", u"添加第二首标题",
            {u"使用“特殊标题”来实现。快捷键: Shift+F11"_qs}),
    };
    // The vector is const, so its rows keep their addresses until the program ends.
    return AItems;
}

// Carries out a clicked row. The result is the command's own for a command or an accepted
// question, true once a message or box has been shown, and false for a question answered with No.
// The click handler drops it, so a command has to report its own failure to the user.
bool RunItem(TFormNbx4Main &AForm, const TrecDropdownItem &AItem)
{
    // There is no default label, so a compiler that warns about enumerators missing from a switch
    // will point out a new kind.
    switch (AItem.Kind) {
    case dikCommand:
        return AItem.Run(AForm);
    case dikMessage:
        // The join puts CR LF between the lines and none after the last. The help on editing arcs
        // has four points with three empty strings between them: 7 entries, 6 line ends.
        TRkMyUtilsWindows::MyShowMessage(AItem.Lines.join(QStringLiteral("\r\n")));
        return true;
    case dikBox:
        // The box gets the list as it is, not a joined text, together with the caption from the
        // row.
        TRkMyUtilsWindows::MyMultilineMessageBox_OK(QString::fromUtf16(AItem.BoxCaption), AItem.Lines);
        return true;
    case dikQuestion:
        // The && ties the command to the answer: Run is called after Yes alone. The lines must
        // therefore end in a question that Yes and No can answer, as 是否现在就调用？ does.
        return TRkMyUtilsWindows::MyYesNoBox(AItem.Lines.join(QStringLiteral("\r\n")), QStringLiteral("询问")) && AItem.Run(AForm);
    case dikHeading:
    case dikSeparator:
        break;
    }
    // Headings and separators end here. They are not connected to a click, so this is reached only
    // if such a row is passed in directly.
    return false;
}

// Pairs a text with the mark it stands for. The text is at once what the user reads and the key of
// the lookup, so changing a hint or caption means changing the entry here as well.
struct TrecMarkOfText
{
    // Compared with a text from which & and outer spaces have been removed, so an entry containing
    // either could not be matched.
    const char16_t *Text;
    TNbx4AttachmentsGroupItemType_Often Mark;
};

// The button hints and item captions of the articulation and repeat-mark family.
const TrecMarkOfText ArticulationMarks[] {
    {u"波音", agitoArticulation_BoYin},
    {u"下波音", agitoArticulation_BoYin_Down},
    {u"重音", agitoArticulation_ZhongYin},
    {u"顿音", agitoArticulation_DunYin},
    {u"保持音", agitoArticulation_BaoChiYin},
    {u"延长音", agitoArticulation_YanYin},
    {u"颤音", agitoArticulation_ChanYin},
    {u"换气", agitoHuanQi},
    {u"反复记号-从头反复", agitoRepeat_DC},
    {u"反复记号-从记号处反复", agitoRepeat_DS},
    {u"反复记号-结束", agitoRepeat_Fine},
    {u"反复记号-反复省略", agitoRepeat_Coda},
    {u"反复记号-记号", agitoRepeat_Segno},
    {u"DS1", agitoRepeat_DS1},
    {u"DS2", agitoRepeat_DS2},
    {u"DS3", agitoRepeat_DS3},
    {u"DS1.2", agitoRepeat_DS12},
    {u"DS1.3", agitoRepeat_DS13},
    {u"DS2.3", agitoRepeat_DS23},
    {u"Segno1", agitoRepeat_Segno1},
    {u"Segno2", agitoRepeat_Segno2},
    {u"Segno3", agitoRepeat_Segno3},
    {u"Segno1.2", agitoRepeat_Segno12},
    {u"Segno1.3", agitoRepeat_Segno13},
    {u"Segno2.3", agitoRepeat_Segno23},
};

// The whole text counts, with the prefix and the part in brackets: 力度-中弱(稍弱) is found, 力度-中弱 is
// not.
const TrecMarkOfText ForceMarks[] {
    {u"力度-弱", agitoForce_p},
    {u"力度-中弱(稍弱)", agitoForce_mp},
    {u"力度-中强(稍强)", agitoForce_mf},
    {u"力度-强", agitoForce_f},
    {u"ppp", agitoForce_ppp},
    {u"pp", agitoForce_pp},
    {u"ff", agitoForce_ff},
    {u"fff", agitoForce_fff},
};

// The mark named by the text (an accelerator's "&" aside) goes on the highlighted basic symbol; an unknown
// text does nothing.
template <size_t N>
bool AddMarkOfText(TFormNbx4Main &AForm, const TrecMarkOfText (&AMarks)[N], const QString &AText)
{
    // Works on a copy, since remove changes the string in place. It takes out all ampersands, not
    // just the first, and then the spaces at both ends, so that " &ppp " becomes "ppp".
    const QString AKey = QString(AText).remove(u'&').trimmed();
    // The comparison is exact and case-sensitive, so DS1 does not catch DS1.2, and 波音 does not
    // catch 下波音; the order of the entries is therefore free as long as no text occurs twice, in
    // which case the first would win. The array's length is deduced, so adding an entry needs no
    // count changed.
    for (const TrecMarkOfText &AMark : AMarks)
        if (AKey == QString::fromUtf16(AMark.Text)) return AForm.Operation_AddAttachOften_Highlight(AMark.Mark, false);
    // The same value may come back from the operation itself, so a caller cannot tell an unknown
    // text from a mark that was not added.
    return false;
}

} // namespace

// Toolbar buttons and menu rows meet here, and the text alone chooses the mark. Because the lookup
// is limited to ArticulationMarks, a dynamics text such as ppp finds nothing and returns false.
bool TFormNbx4Main::ToolBarModeExtend_ArticulationsClick(const QString &AHintOrCaption)
{
    return AddMarkOfText(*this, ArticulationMarks, AHintOrCaption);
}

// The same lookup over ForceMarks; the two tables are kept apart, so a text has to be sent to the
// handler of its own family.
bool TFormNbx4Main::ToolBarModeExtend_ForceClick(const QString &AHintOrCaption)
{
    return AddMarkOfText(*this, ForceMarks, AHintOrCaption);
}

// Goes through the table once and appends each row to its menu. Call it a single time for a form:
// rows are added without a look at what a menu already holds, so a second pass over the same menus
// and actions would repeat separators and headings and connect the clicks again, running a command
// twice.
void TFormNbx4Main::CreateDropdownMenus_ToolBars()
{
    for (const TrecDropdownItem &AItem : DropdownItems()) {
        // Looked up for each row, so rows of different menus may be mixed in the table; the order
        // within one menu is still that of its rows. The pointer is used without a test, so
        // NamedMenu has to return a menu for every name in the table.
        QMenu *AMenu = NamedMenu(QString::fromLatin1(AItem.Menu));
        // Tested first, because a separator has neither a caption nor an action name for the steps
        // below.
        if (AItem.Kind == dikSeparator) {
            AMenu->addSeparator();
            continue;
        }
        if (AItem.Kind == dikHeading) {
            // Disabled, so that it shows as a label over the items below it and cannot be
            // triggered. The menu creates and owns this action, and nothing else refers to it.
            AMenu->addAction(QString::fromUtf16(AItem.Caption))->setEnabled(false);
            continue;
        }
        // From here on the row has an action name: the two kinds without one have been dealt with
        // above. The action comes from the form by name and is not made by the menu, so other code
        // of the form can ask for it by the same name.
        QAction *AAction = NamedAction(QString::fromLatin1(AItem.Name));
        AAction->setText(QString::fromUtf16(AItem.Caption));
        // Adding an existing action does not pass its ownership to the menu.
        AMenu->addAction(AAction);
        // The capture refers to the row in the static table, not to the loop's own variable, so it
        // stays valid after the loop. This depends on the loop running over a reference: with a
        // copy per turn, the handler would use a row that no longer exists. Giving the form as the
        // context object ends the connection when the form is destroyed.
        connect(AAction, &QAction::triggered, this, [this, &AItem] { RunItem(*this, AItem); });
    }
}
