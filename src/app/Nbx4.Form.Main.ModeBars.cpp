// The tool bars of the standard and extend modes and the drop-down menus hanging on their buttons: the
// meters, the further barlines, the note operations, the lyrics, the note menu of the extend bar and the
// interval choice of the layout bar's fourth right-line button. Every button and item is a named action of
// the window, so a context menu or a shortcut that names the same action runs the same command.
//
// Pictures: the symbol buttons show the symbol itself, drawn as a one-line score by the preview drawing of
// the dialogs with the music font; the command buttons take an icon of the desktop theme by name, or a
// small drawn label when the theme has none.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.SimpleBuffer.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using TMainCommand = std::function<void(TFormNbx4Main &)>;

// One button of a mode bar: its action's name, caption and hint, its picture (the score text of a symbol
// button, or the theme icon and drawn label of a command button), its command and its drop-down menu.
struct TModeBarButton
{
    // A null name marks a separator row. FillBar tests this field before it reads any other, so
    // the rest of such a row may stay empty.
    const char *Name;
    // Serves as more than the action's text: it is the tooltip when Hint is empty, and its first
    // two characters become the drawn label when Label is empty.
    QString Caption;
    QString Hint;
    // When it is not empty it comes before ThemeIcon and Label, which are then used only if the
    // score text cannot be drawn.
    QString SymbolText; // a one-line score: a symbol button
    const char *ThemeIcon = nullptr;
    QString Label; // the drawn label of a command button without a theme icon
    TMainCommand Command; // empty: the button only opens its menu
    const char *Menu = nullptr; // the drop-down menu's name
};

// Side of the square icon in pixels. The fit in SymbolIcon and the frame in DrawnIcon are computed
// from it, but the font sizes in DrawnIcon are fixed numbers and would have to be changed along
// with it.
constexpr int32_t cIconSize = 24;

// A symbol drawn from its score text, fitted into the icon with a small margin.
QIcon SymbolIcon(const QString &AVoiceText)
{
    // The symbol is drawn twice. This first pass goes into a scratch image of four times the
    // icon's side, 96 by 96, and serves only to learn in ARect how large the symbol comes out; its
    // pixels are thrown away.
    QImage AScratch(cIconSize * 4, cIconSize * 4, QImage::Format_ARGB32_Premultiplied);
    AScratch.fill(Qt::transparent);
    TrecNbx4PreviewMelody AMelody;
    AMelody.VoiceABCText = AVoiceText;
    QRect ARect;
    // A failed drawing and an empty rectangle both give a null icon, which ButtonIcon takes as the
    // sign to use a drawn label. The test for an empty rectangle also keeps the division below
    // from dividing by zero.
    if (!DrawABCTextToCanvas_Center(AScratch, AMelody, AScratch.rect().center(), true, ARect) || ARect.isEmpty())
        return QIcon();
    // The longer side decides, so the symbol keeps its proportions and has about 2 pixels free on
    // each side. A symbol measured at 40 by 25 gets 20 / 40 = 0.5; one of 10 by 8 would get 2.0
    // and is held at 1.5 by the next line, so that small symbols are not blown up out of
    // proportion to the others.
    const float AFit = float(cIconSize - 4) / float(std::max(ARect.width(), ARect.height()));
    // The factor replaces the scale of the measuring pass instead of being multiplied with it, so
    // the fit relies on a fresh TrecNbx4PreviewMelody starting at scale 1.
    AMelody.Scale = std::min(AFit, 1.5f);
    QImage APicture(cIconSize, cIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this fill, random colours would show around
    // the symbol.
    APicture.fill(Qt::transparent);
    DrawABCTextToBitmap(APicture, AMelody, false, ARect);
    return QIcon(QPixmap::fromImage(APicture));
}

// A command's picture when the theme has none: its short label in a rounded frame.
QIcon DrawnIcon(const QString &ALabel)
{
    // Like an image, a new pixmap has undefined content, so it is cleared to transparent before
    // the painter starts; the corners outside the rounded frame stay clear that way.
    QPixmap APicture(cIconSize, cIconSize);
    APicture.fill(Qt::transparent);
    QPainter APainter(&APicture);
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(QColor(70, 90, 120), 1.5));
    APainter.setBrush(QColor(235, 242, 250));
    // The frame runs from 2.5 to 21.5. Its pen is 1.5 wide and adds 0.75 on the outside, so the
    // stroke ends at 22.25 and is not cut off at the icon's edge.
    APainter.drawRoundedRect(QRectF(2.5, 2.5, cIconSize - 5, cIconSize - 5), 5, 5);
    QFont AFont = APainter.font();
    // Length is counted in UTF-16 units. Labels of one or two, such as "时值" or "tr", get 10
    // pixels; longer ones, such as "D.C." or "Fine", get 7 so that they still fit inside the
    // frame.
    AFont.setPixelSize(ALabel.size() > 2 ? 7 : 10);
    AFont.setBold(true);
    APainter.setFont(AFont);
    // The pen drew the frame in grey-blue until here; text is drawn with the pen as well, so it
    // has to be switched before the label.
    APainter.setPen(Qt::black);
    APainter.drawText(QRect(0, 0, cIconSize, cIconSize), Qt::AlignCenter, ALabel);
    return QIcon(APicture);
}

// Picks the picture in a fixed order: the score symbol, then the icon of the desktop theme, then
// the drawn label. The result is never null, since the drawn label needs neither the music font
// nor a theme.
QIcon ButtonIcon(const TModeBarButton &AButton)
{
    if (!AButton.SymbolText.isEmpty()) {
        const QIcon AIcon = SymbolIcon(AButton.SymbolText);
        // A symbol that could not be drawn does not leave the button blank: control falls through
        // to the label below.
        if (!AIcon.isNull()) return AIcon;
    }
    // Symbol buttons normally have no Label, so their fallback comes from the caption: "休止符" would
    // show as "休止". The fallback is made before the theme is asked, because QIcon::fromTheme takes
    // it as an argument and returns it when the theme lacks the name.
    const QIcon AFallback = DrawnIcon(AButton.Label.isEmpty() ? AButton.Caption.left(2) : AButton.Label);
    return AButton.ThemeIcon ? QIcon::fromTheme(QString::fromLatin1(AButton.ThemeIcon), AFallback) : AFallback;
}

// Gives a rule of ACount hyphens, used as the line under the title of a help message.
QString Dashes(int32_t ACount)
{
    return QString(ACount, u'-');
}

// ---- Help messages and questions ------------------------------------------------------------------------

void ShowHelp(const QStringList &ALines)
{
    // Each list entry becomes one line of the message, so an empty QString in a list shows as a
    // blank line between paragraphs.
    TRkMyUtilsWindows::MyShowMessage(ALines.join(QStringLiteral("\r\n")));
}

// True only when the user answers yes. The callers put the actual question in the last line of
// ALines and run the command it offers on a true result.
bool AskQuestion(const QStringList &ALines)
{
    return TRkMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("询问"), ALines);
}

// Shared by two places: the item of the note menu, which always shows the text, and the duration
// button, which shows it only when there is no note to act on.
QStringList HelpLines_SetDuration()
{
    return {QStringLiteral("“设置时值”功能的使用方法："), Dashes(25), QString(),
        QStringLiteral("(1) 把光标定位到某个音符的右侧，然后点击“设置时值”按钮，在弹出的菜单当中选择时值."), QString(),
        QStringLiteral("(2) 快捷键为Tab."), QString(),
        QStringLiteral("(3) 也可以先选中以音符开头的选区，再点击此按钮，选区内的音符均设为所选的时值.")};
}

// The note menu passes true and the button passes false; the two texts differ only in one closing
// sentence about a single selected note.
QStringList HelpLines_DVGroup(bool bFromMenu)
{
    QStringList ALines {QStringLiteral("“音值组合”功能的使用方法："), Dashes(25), QString(),
        QStringLiteral("(1) 输入若干音符之后，立即点击“音值组合”按钮，在弹出的菜单当中选择音符的时值组合."), QString(),
        QStringLiteral("(2) 快捷键为空格."), QString(),
        QStringLiteral("(3) 也可以先选中若干音符，再点击此按钮，对选区内的音符进行音值组合.")};
    // The sentence is appended to the last entry, which is paragraph (3). A paragraph added to the
    // list after it would receive the sentence instead.
    if (bFromMenu) ALines.last().append(QStringLiteral(" 如果只选中了一个音符，则等同于“设置时值”."));
    return ALines;
}

// Lists the ways to change the note font and ends with the offer to open the dialog at once; on
// yes, the menu item calls Operation_EditNoteFonts.
QStringList QuestionLines_NoteFont()
{
    return {QStringLiteral("欲设置音符的字体和大小，可以如下操作："),
        QStringLiteral("(1) 菜单“编辑-->设置音符字体…”(快捷键Ctrl+F6)."),
        QStringLiteral("(2) 在工具栏“字体大小”按钮右侧的小箭头菜单当中选择“调整音符大小”，然后点击“字体大小”按钮(按住Shift点击则是减小)."),
        QStringLiteral("(3) 快捷键Ctrl+]增大音符，Ctrl+[减小音符."), QString(), QStringLiteral("是否现在就调用“设置音符字体”？")};
}

// The offer behind "设置锣鼓经" in the note menu; on yes, Operation_EditOptions_DrumPitchChar runs.
QStringList QuestionLines_DrumPitchChar()
{
    return {QStringLiteral("进入菜单\"编辑-->设置锣鼓经…\", 可设置锣鼓经的相关参数. "), QString(),
        QStringLiteral("是否现在就调用“设置锣鼓经”？")};
}

// The counterpart of the note font question for lyrics, asked from the lyric menu; on yes,
// Operation_EditTextFonts runs.
QStringList QuestionLines_LyricFont()
{
    return {QStringLiteral("欲设置歌词的字体和大小，可以如下操作："),
        QStringLiteral("(1) 菜单“编辑-->设置文本字体…”当中的歌词字体."),
        QStringLiteral("(2) 在工具栏“字体大小”按钮右侧的小箭头菜单当中选择“调整歌词大小”，然后点击“字体大小”按钮(按住Shift点击则是减小)."),
        QStringLiteral("(3) 快捷键Ctrl+Shift+]增大歌词，Ctrl+Shift+[减小歌词."), QString(),
        QStringLiteral("是否现在就调用“设置文本字体”？ (快捷键为Ctrl+F5)")};
}

// The help items of the lyric menu, in menu order: name, caption, lines.
struct TLyricHelp
{
    // Becomes the name of the menu item's action, so it has to be unique among the window's named
    // actions.
    const char *Name;
    const char16_t *Caption;
    // One entry per line of the message. The pointers refer to string literals, which live as long
    // as the program, so nothing has to be freed.
    std::vector<const char16_t *> Lines;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. A help topic is added by adding a row here; CreateDropdownMenu_Lyric makes the item
// from it.
const std::vector<TLyricHelp> &LyricHelps()
{
    static const std::vector<TLyricHelp> AHelps = {
        {"DropdownMenu_Lyric_Help_AddByMouse", u"添加歌词(鼠标操作)",
            {u"鼠标双击某个音符，就会弹出“添加歌词段落”对话框，从该音符开始添加歌词段落."}},
        {"DropdownMenu_Lyric_Help_AddSecondVerse", u"添加第2段歌词",
            {u"(1) 在已经有了第1段歌词的情况下，再添加歌词段落，软件将会自动识别为第2段歌词.",
                u"(2) 第2段歌词从第1段歌词的起始音符开始添加，才能与第1段歌词上下对齐."}},
        {"DropdownMenu_Lyric_Help_EditVerse", u"修改歌词段落",
            {u"欲修改歌词段落，可以如下操作：", u"(1) 在标准模式或者扩展模式下，鼠标双击该段落内的任一歌词，弹出“修改歌词段落”对话框.",
                u"(2) 在扩展模式下，单击选中该段落内的某个歌词，按F8键.",
                u"(3) 在扩展模式下，单击选中该段落内的某个歌词，点击工具栏上的“编辑高亮歌词所在段落”按钮."}},
        {"DropdownMenu_Lyric_Help_EditLyric", u"修改单个歌词",
            {u"通过修改单个歌词，可实现一音多字、歌词横线、男女前缀等.", u"在标准模式下：",
                u"(1) 按住Shift鼠标双击该歌词，弹出“修改歌词”对话框.",
                u"(2) 按住Ctrl+Shift鼠标双击该歌词，将其与左侧的歌词合并为一个音符上的歌词.",
                u"------------------------------------------", u"在扩展模式下：",
                u"(1) 按住Shift鼠标双击该歌词，弹出“修改歌词”对话框.", u"(2) 单击选中该歌词，按Shift+F8键.",
                u"(3) 单击选中该歌词，点击工具栏上的“编辑高亮歌词”按钮.", u"(4) 单击选中该歌词，按Q键添加男女前缀."}},
        {"DropdownMenu_Lyric_Help_MoveLyrics", u"移动歌词",
            {u"在标准模式下，允许如下操作来移动歌词：", u"(1) 按住Alt鼠标双击某个歌词，该歌词及其后续歌词右移一个音符.",
                u"(2) 按住Shift+Alt鼠标双击某个歌词，该歌词及其后续歌词左移一个音符.",
                u"(3) 按住Ctrl鼠标双击某个歌词，其后续歌词将自动对位.",
                u"(4) 按住Ctrl+Shift鼠标双击某个歌词，该歌词与左侧的歌词合并.",
                u"------------------------------------------", u"在扩展模式下：",
                u"(1) 单击选中某个歌词，按Ctrl+Right(或者空格)右移歌词，按Ctrl+Left(或者Backspace)左移歌词.",
                u"(2) 单击选中某个歌词，点击工具栏上的“左移歌词”、“右移歌词”按钮.",
                u"(3) 单击选中某个歌词，按F4键，其后续歌词将自动对位.", u"------------------------------------------",
                u"注意：", u"(1) 移动某个歌词时，其后续的同段歌词将一起移动.",
                u"(2) 编辑音符时歌词如何跟随，由“锁定歌词”(快捷键Alt+F8)决定.",
                u"(3) 移动之后若不满意，可以撤消(快捷键Ctrl+Z).", u"(4) 一字多音时，通常需要移动后续的歌词."}},
        {"DropdownMenu_Lyric_Help_MultiChar", u"一音多字、歌词横线等",
            {u"一音多字、歌词横线、男女前缀等均通过“修改单个歌词”操作来实现.", u"参见“修改单个歌词”."}},
        {"DropdownMenu_Lyric_Help_Melisma", u"一字多音",
            {u"一字多音时，可能需要移动后续的歌词. 参见“移动歌词”.",
                u"注意：一字多音的几个音符通常需要加上弧线(连音线)."}},
        {"DropdownMenu_Lyric_Help_VerseNumber", u"歌词段号",
            {u"双击歌词段落内的任一歌词，弹出“修改歌词”对话框, 勾选其中的“显示段号”."}},
        {"DropdownMenu_Lyric_Help_Delete", u"删除歌词",
            {u"欲删除歌词，可以如下操作：", u"(1) 在扩展模式下，单击选中某个歌词，按Delete键删除该歌词.",
                u"(2) 在“修改歌词段落”对话框当中删除相应的文字.",
                u"(3) 在“修改歌词段落”对话框当中清空全部文字，即可删除整段歌词.",
                u"(4) 删除音符时，该音符上的歌词一起删除."}},
        {"DropdownMenu_Lyric_Help_CopyPaste", u"复制粘贴歌词",
            {u"可以从网页或者Word等处复制粘贴歌词到本软件当中：", u"(1) 在网页或者Word等处选中歌词文字，复制(Ctrl+C).",
                u"(2) 在本软件当中添加歌词段落(快捷键F8)，在对话框当中粘贴(Ctrl+V)，然后点击“确定”.",
                u"歌词将从光标处的音符开始，逐字对位到后续的音符上."}},
    };
    return AHelps;
}

} // namespace

// ---- The bars -----------------------------------------------------------------------------------------------

namespace {

// Adds the buttons to the bar: each button's action (made or found by name) gets its caption, hint, picture
// and command; a button with a menu drops it down from its arrow (it has a command too) or on click.
void FillBar(TFormNbx4Main &AForm, QToolBar *ABar, const std::vector<TModeBarButton> &AButtons)
{
    // Sets the bar up and then appends to whatever it already holds, which lets the basic symbols
    // bar add its note buttons first. It must run only once for an action: a second run would
    // connect the command again, and one click would then carry it out twice.
    ABar->setIconSize(QSize(cIconSize, cIconSize));
    ABar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const TModeBarButton &B : AButtons) {
        if (!B.Name) {
            ABar->addSeparator();
            continue;
        }
        // Because the action is fetched by name, a menu or shortcut that asked for the same name
        // earlier shares this very object and gets the text, hint and picture set below.
        QAction *AAction = AForm.NamedAction(QString::fromLatin1(B.Name));
        AAction->setText(B.Caption);
        AAction->setToolTip(B.Hint.isEmpty() ? B.Caption : B.Hint);
        AAction->setIcon(ButtonIcon(B));
        // The lambda keeps its own copy of the command, since AButtons is a local table of the
        // caller and is gone once the bar is built. Naming the window as the context object ends
        // the connection when the window is destroyed, so the reference to it cannot outlive it.
        if (B.Command)
            QObject::connect(AAction, &QAction::triggered, &AForm, [&AForm, ACommand = B.Command] { ACommand(AForm); });
        ABar->addAction(AAction);
        if (!B.Menu) continue;
        // The bar makes the tool button while the action is being added, so widgetForAction can
        // find it only after addAction.
        if (auto *AButton = qobject_cast<QToolButton *>(ABar->widgetForAction(AAction))) {
            // QToolButton does not take ownership of its menu; the button merely points to the
            // window's named menu, which other code can fill or show under the same name.
            AButton->setMenu(AForm.NamedMenu(QString::fromLatin1(B.Menu)));
            // With a command, a click on the button runs it and only the small arrow opens the
            // menu, as on "4/4". Without one, as on "歌词", the whole button opens the menu.
            AButton->setPopupMode(B.Command ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        }
    }
}

// Makes the row with a null name that FillBar turns into a bar separator, so a table can mark its
// groups in place.
TModeBarButton Separator()
{
    return TModeBarButton {nullptr, {}, {}, {}, nullptr, {}, {}, nullptr};
}

} // namespace

// Builds everything for the two modes once. The menus are filled before the bars that hang them on
// their buttons. It is not meant to be repeated: the actions are found again by name, so a second
// run would double their connections.
void TFormNbx4Main::CreateToolBars_StandardAndExtend()
{
    CreateDropdownMenus_MetersAndBarlines();
    CreateDropdownMenu_Notes();
    CreateDropdownMenu_Lyric();
    // This menu belongs to the layout bar and not to one of the four bars below; it is made here
    // with the other drop-down menus.
    CreateDropdownMenu_AdjustRightlineSpacing();
    CreateToolBar_StandardBasicSymbols();
    CreateToolBar_StandardButtons();
    CreateToolBar_ExtendBasicSymbols();
    CreateToolBar_ExtendButtons();
    // Each of the four bars is as wide as a window: each starts a row of its own (a row whose bars are all
    // hidden takes no room).
    for (const char *AName : {"ToolBarModeStandard_Buttons", "ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons"})
        insertToolBarBreak(NamedToolBar(QString::fromLatin1(AName)));
    // The note menu is made anew from the extend context menu each time it opens.
    connect(NamedMenu(QStringLiteral("FPopupMenu_NoteMenu")), &QMenu::aboutToShow, this, [this] { RebuildNoteMenu(); });
}

// The 21 note buttons are made by hand, because they react to press and release and not to a
// click; all the others come from a table and go through FillBar, which appends them to the same
// bar.
void TFormNbx4Main::CreateToolBar_StandardBasicSymbols()
{
    QToolBar *ABar = NamedToolBar(QStringLiteral("ToolBarModeStandard_BasicSymbols"));
    ABar->setIconSize(QSize(cIconSize, cIconSize));
    // The note buttons act on each real press of the mouse button (their click is not used), the sound
    // they start ends on release.
    static constexpr const char16_t *OctaveNames[] = {u"低音", u"中音", u"高音"};
    // Indexed by octave + 1, so -1, 0 and 1 give "d", "" and "g". The suffix is used both in the
    // action's name and in the score text of the picture: a low 5 is "Note5d" and is drawn from
    // "5d".
    static constexpr const char *OctaveSuffixes[] = {"d", "", "g"};
    // One letter per digit, read at digit - 1: Z is a low 1 and M a low 7. The two tables below
    // work the same way. They serve only the hint; the keys themselves are not bound here, so a
    // change in the key handling has to be repeated in them.
    static constexpr char16_t LowKeys[] = u"ZXCVBNM";
    static constexpr char16_t HighKeys[] = u"QWERTYU";
    static constexpr char16_t MiddleKeys[] = u"ASDFGHJ";
    for (int32_t AOctave = -1; AOctave <= 1; ++AOctave) {
        for (int32_t ADigit = 1; ADigit <= 7; ++ADigit) {
            const QString ASuffix = QString::fromLatin1(OctaveSuffixes[AOctave + 1]);
            QString AKey;
            if (AOctave < 0) AKey = QChar(LowKeys[ADigit - 1]);
            else if (AOctave > 0) AKey = QChar(HighKeys[ADigit - 1]);
            else AKey = QStringLiteral("%1(或者%2)").arg(ADigit).arg(QChar(MiddleKeys[ADigit - 1]));
            const QString AName = QStringLiteral("插入音符-%1%2").arg(QString::fromUtf16(OctaveNames[AOctave + 1])).arg(ADigit);
            // Other code finds the button by this name, for example
            // tbtnModeStandard_BasicSymbol_Note1g for a high 1.
            QAction *AAction = NamedAction(QStringLiteral("tbtnModeStandard_BasicSymbol_Note%1%2").arg(ADigit).arg(ASuffix));
            AAction->setText(AName);
            AAction->setToolTip(
                QStringLiteral("%1. 快捷键%2. 加按Shift/Ctrl/Alt可输入变音/倚音/和弦.").arg(AName, AKey));
            AAction->setIcon(SymbolIcon(QString::number(ADigit) + ASuffix));
            ABar->addAction(AAction);
            // The press handler needs the real tool button, which exists only after the action was
            // added to the bar. The digit and octave are captured by value, as the loop variables
            // change with the next button. No command is connected to the action's trigger here,
            // so a note is not entered twice by press and click.
            Nbx4WatchButtonPresses(
                qobject_cast<QToolButton *>(ABar->widgetForAction(AAction)),
                [this, ADigit, AOctave](Qt::KeyboardModifiers AShift) { ModeBar_NoteButtonMouseDown(ADigit, AOctave, AShift); },
                [this] { ModeBar_NoteButtonMouseUp(); });
        }
        // Added after each octave, the last one included; that one divides the notes from the rest
        // button that starts the table below.
        ABar->addSeparator();
    }

    // This helper and the three after it make commands: each takes a value and returns a function
    // that carries it along. Meter(3, 4) returns the command that inserts 3/4, so the table can
    // name the value in place of spelling out a lambda in each row.
    const auto Meter = [](int32_t AFenZi, int32_t AFenMu) {
        return [AFenZi, AFenMu](TFormNbx4Main &M) { M.Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(AFenZi, AFenMu)); };
    };
    // The natural button and the "无" button use the same helper: ssNatural sets a natural sign,
    // while ssNone takes the accidental away.
    const auto Accidental = [](TNbx4Accidental AValue) {
        return [AValue](TFormNbx4Main &M) { M.Operation_ChangeNote_SetAccidental_CaretOrSelection(AValue, false); };
    };
    const auto Barline = [](TNbx4BarlineStyle AStyle) {
        return [AStyle](TFormNbx4Main &M) { M.Operation_InsertSymbol_Barline(AStyle); };
    };
    // One command both sets and clears: the operation adds the articulation or removes it, so the
    // bar needs no separate delete button for it.
    const auto Articulation = [](TNbx4Articulation AValue) {
        return [AValue](TFormNbx4Main &M) { M.Operation_AddOrRemoveArticulation(AValue, false); };
    };
    // The common end of the six articulation hints, kept in one place so that a change of the key
    // reaches all of them.
    const QString cF7 = QStringLiteral(". 快捷键F7");
    // The values are matched to the fields of TModeBarButton by position: name, caption, hint,
    // score text, theme icon, drawn label, command, menu. An empty score text makes a command
    // button, so {} must be kept as a placeholder; leaving it out would shift the label into the
    // wrong field.
    const std::vector<TModeBarButton> AButtons = {
        {"tbtnModeStandard_BasicSymbol_Rest", u"休止符"_qs, u"插入休止符。快捷键为0(或者K)"_qs, u"0"_qs, nullptr, {},
            [](TFormNbx4Main &M) { M.ModeBar_RestOrDrumButtonClick(false); }},
        {"tbtnModeStandard_BasicSymbol_DrumX", u"通用节奏音符"_qs, u"插入通用节奏音符. 快捷键8(或者Shift+X)"_qs, u"X"_qs,
            nullptr, {}, [](TFormNbx4Main &M) { M.ModeBar_RestOrDrumButtonClick(true); }},
        Separator(),
        {"tbtnModeStandard_BasicSymbol_Note_Rightline", u"増时线"_qs, u"切换増时线数量. 快捷键为减号(或者L)"_qs, u"5-"_qs,
            nullptr, {}, [](TFormNbx4Main &M) { M.Operation_ChangeNote_ToggleRightline_CaretOrSelection(); }},
        {"tbtnModeStandard_BasicSymbol_Note_RightDot", u"附点"_qs, u"切换附点数量. 快捷键为句点"_qs, u"5."_qs, nullptr, {},
            [](TFormNbx4Main &M) { M.Operation_ChangeNote_ToggleRightDot_CaretOrSelection(); }},
        {"tbtnModeStandard_BasicSymbol_Note_Underline", u"减时线"_qs, u"切换减时线的数量. 快捷键Shift+减号(或者斜杠/). "_qs,
            u"5_"_qs, nullptr, {}, [](TFormNbx4Main &M) { M.Operation_ToggleUnderline_CaretOrSelection(false); }},
        Separator(),
        {"tbtnModeStandard_BasicSymbol_Accidental_Sharp", u"升号"_qs, u"添加变音记号-升号. 快捷键Shift+3"_qs, u"#5"_qs,
            nullptr, {}, Accidental(ssSharp)},
        {"tbtnModeStandard_BasicSymbol_Accidental_Flat", u"降号"_qs, u"添加变音记号-降号. 快捷键Shift+3"_qs, u"b5"_qs,
            nullptr, {}, Accidental(ssFlat)},
        {"tbtnModeStandard_BasicSymbol_Accidental_Natural", u"还原号"_qs, u"添加变音记号-还原号. 快捷键Shift+3"_qs,
            u"#b5"_qs, nullptr, {}, Accidental(ssNatural)},
        {"tbtnModeStandard_BasicSymbol_Accidental_None", u"删除变音记号"_qs, u"删除变音记号. 快捷键Shift+3"_qs, {}, nullptr,
            u"无♯"_qs, Accidental(ssNone)},
        {"tbtnModeStandard_BasicSymbol_OctaveUp", u"升高八度"_qs, u"升高八度. 快捷键为`(数字1左侧的键)"_qs, {},
            "go-up", u"8↑"_qs, [](TFormNbx4Main &M) { M.Operation_ChangeNote_Octave(false); }},
        {"tbtnModeStandard_BasicSymbol_OctaveDown", u"降低八度"_qs, u"降低八度. 快捷键为Shift+`"_qs, {}, "go-down",
            u"8↓"_qs, [](TFormNbx4Main &M) { M.Operation_ChangeNote_Octave(true); }},
        Separator(),
        {"tbtnModeStandard_BasicSymbol_AccompStart", u"伴奏开始记号"_qs, u"插入伴奏开始记号. 快捷键Shift+9"_qs, u"( 5"_qs,
            nullptr, {}, [](TFormNbx4Main &M) { M.Operation_InsertSymbol_AccompMarker(false); }},
        {"tbtnModeStandard_BasicSymbol_AccompEnd", u"伴奏结束记号"_qs, u"插入伴奏结束记号. 快捷键Shift+0"_qs, u"5 )"_qs,
            nullptr, {}, [](TFormNbx4Main &M) { M.Operation_InsertSymbol_AccompMarker(true); }},
        Separator(),
        {"tbtnModeStandard_BasicSymbol_Barline_Normal", u"小节线"_qs, u"插入小节线. 快捷键\\(或者分号)"_qs, u"|"_qs,
            nullptr, {}, Barline(blsNormal)},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatStart", u"反复开始"_qs,
            u"插入反复开始记号. 连续按\\(或者分号)可切换小节线的类型"_qs, u"|:"_qs, nullptr, {}, Barline(blsRepeatStart)},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatEnd", u"反复结束"_qs,
            u"插入反复结束记号. 连续按\\(或者分号)可切换小节线的类型"_qs, u":|"_qs, nullptr, {}, Barline(blsRepeatEnd)},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", u"终止线"_qs,
            u"插入终止线. 连续按\\(或者分号)可切换小节线的类型. 点击右侧小箭头会有更多内容"_qs, u"|]"_qs, nullptr, {},
            Barline(blsFinal), "DropdownMenu_Barlines"},
        Separator(),
        {"tbtnModeStandard_BasicSymbol_Articulation_BoYin", u"波音"_qs, u"添加或删除技法记号-波音"_qs + cF7, u"{BoYin}5"_qs,
            nullptr, {}, Articulation(mfsaBoYin)},
        {"tbtnModeStandard_BasicSymbol_Articulation_ZhongYin", u"重音"_qs, u"添加或删除技法记号-重音"_qs + cF7,
            u"{ZhongYin}5"_qs, nullptr, {}, Articulation(mfsaZhongYin)},
        {"tbtnModeStandard_BasicSymbol_Articulation_DunYin", u"顿音"_qs, u"添加或删除技法记号-顿音"_qs + cF7,
            u"{DunYin}5"_qs, nullptr, {}, Articulation(mfsaDunYin)},
        {"tbtnModeStandard_BasicSymbol_Articulation_BaoChiYin", u"保持音"_qs, u"添加或删除技法记号-保持音"_qs + cF7,
            u"{BaoChiYin}5"_qs, nullptr, {}, Articulation(mfsaBaoChiYin)},
        {"tbtnModeStandard_BasicSymbol_Articulation_YanYin", u"延音"_qs, u"添加或删除技法记号-延音"_qs + cF7,
            u"{YanYin}5"_qs, nullptr, {}, Articulation(mfsaYanYin)},
        {"tbtnModeStandard_BasicSymbol_Articulation_ChanYin", u"颤音"_qs, u"添加或删除技法记号-颤音"_qs + cF7,
            u"{ChanYin}5"_qs, nullptr, {}, Articulation(mfsaChanYin)},
        Separator(),
        {"tbtnModeStandard_BasicSymbol_Meter_2_4", u"2/4"_qs, u"插入拍号-2/4. 快捷键Ctrl+2"_qs, u"2/4"_qs, nullptr, {},
            Meter(2, 4)},
        {"tbtnModeStandard_BasicSymbol_Meter_3_4", u"3/4"_qs, u"插入拍号-3/4. 快捷键Ctrl+3"_qs, u"3/4"_qs, nullptr, {},
            Meter(3, 4)},
        {"tbtnModeStandard_BasicSymbol_Meter_4_4", u"4/4"_qs, u"插入拍号-4/4. 快捷键Ctrl+4    点击右侧小箭头会有更多内容"_qs,
            u"4/4"_qs, nullptr, {}, Meter(4, 4), "DropdownMenu_Meters"},
        Separator(),
        {"tbtnModeStandard_BasicSymbol_Return", u"回车符"_qs, u"插入回车符(强制换行). 快捷键Enter."_qs, {}, nullptr,
            u"↵"_qs, [](TFormNbx4Main &M) { M.Operation_InsertSymbol_Return(); }},
        {"tbtnModeStandard_BasicSymbol_Hide", u"隐藏"_qs, u"切换选区符号的隐藏属性.  快捷键Ctrl+H"_qs, {}, nullptr,
            u"隐"_qs, [](TFormNbx4Main &M) { M.Operation_ToggleHideLevel_Selection(); }},
    };
    // The table may die at the end of this method, since FillBar has copied the commands into the
    // connections and the texts into the actions.
    FillBar(*this, ABar, AButtons);
}

// Rows with {} in the place of the command are pure menu buttons. The command rows call either an
// operation directly or, for duration and note grouping, a ModeBar method that first decides
// whether to open a menu or to show help.
void TFormNbx4Main::CreateToolBar_StandardButtons()
{
    // Only copy, cut and paste name a theme icon; their label is still given, for desktops whose
    // theme lacks it. The grouping button is the one with a score text, so its picture shows two
    // underlined notes.
    const std::vector<TModeBarButton> AButtons = {
        {"tbtnToolBarModeStandard_Buttons_SetDuration", u"设置时值"_qs, u"设置时值. 快捷键Tab."_qs, {}, nullptr, u"时值"_qs,
            [](TFormNbx4Main &M) { M.ModeBar_SetDurationButtonClick(); }},
        {"tbtnToolBarModeStandard_Buttons_DVGroup", u"音值组合"_qs,
            u"修改光标左侧若干音符的时值组合(音值组合), 快捷键空格. 也可对选区操作."_qs, u"1_ 2_"_qs, nullptr, {},
            [](TFormNbx4Main &M) { M.ModeBar_DVGroupButtonClick(); }},
        {"tbtnToolBarModeStandard_Buttons_Notes", u"音符"_qs, u"音符操作的相关说明"_qs, {}, nullptr, u"音符"_qs, {},
            "DropdownMenu_Notes"},
        {"tbtnToolBarModeStandard_Buttons_GraceAndChord", u"倚音和弦"_qs, u"添加/修改倚音和弦."_qs, {}, nullptr, u"倚和"_qs, {},
            "DropdownMenu_GraceAndChord"},
        Separator(),
        {"tbtnToolBarModeStandard_Buttons_Arc", u"弧线"_qs,
            u"给选区两端添加或删除普通弧线. 也可无选区操作. 快捷键F4(或者逗号)"_qs, {}, nullptr, u"⌒"_qs,
            [](TFormNbx4Main &M) { M.Operation_AddOrRemoveArc_Forward(false, false); }},
        {"tbtnToolBarModeStandard_Buttons_TupletArc", u"多连音"_qs,
            u"给选区两端添加或删除多连音弧线. 或者给光标左侧的连续的4分音符添加多连音弧线以及减时线.快捷键Shift+F4"_qs, {},
            nullptr, u"⌒3"_qs, [](TFormNbx4Main &M) { M.Operation_AddOrRemoveTupletArc(); }},
        {"tbtnToolBarModeStandard_Buttons_FangZi", u"房子"_qs,
            u"给选区所在小节添加或删除房子.快捷键F6. 注意：房子末端对应的小节线不能是普通小节线."_qs, {}, nullptr, u"1."_qs,
            [](TFormNbx4Main &M) { M.Operation_AddOrRemoveFangZi(false); }},
        {"tbtnToolBarModeStandard_Buttons_ArcAndFangZi", u"弧线房子"_qs, {}, {}, nullptr, u"弧房"_qs, {},
            "DropdownMenu_ArcAndFangiZi"},
        Separator(),
        {"tbtnToolBarModeStandard_Buttons_Lyric", u"歌词"_qs, u"添加/修改歌词."_qs, {}, nullptr, u"歌词"_qs, {},
            "DropdownMenu_Lyric"},
        {"tbtnToolBarModeStandard_Buttons_Text", u"文字"_qs, u"添加/修改各种文字."_qs, {}, nullptr, u"文字"_qs, {},
            "DropdownMenu_Text"},
        {"tbtnToolBarModeStandard_Buttons_AttachBranch", u"临时声部"_qs, u"临时声部"_qs, {}, nullptr, u"临时"_qs, {},
            "DropdownMenu_AttachBranch"},
        {"tbtnToolBarModeStandard_Buttons_MultiParts", u"多声部"_qs, u"多声部功能. 快捷键F7(必须先选中至少2行)."_qs, {},
            nullptr, u"多声"_qs, {}, "DropdownMenu_Brace"},
        Separator(),
        {"tbtnToolBarModeStandard_Buttons_Copy", u"复制"_qs, u"复制(拷贝)选区符号. 快捷键Ctrl+C"_qs, {}, "edit-copy",
            u"复制"_qs, [](TFormNbx4Main &M) { M.Operation_Clipboard_Copy(); }},
        {"tbtnToolBarModeStandard_Buttons_Cut", u"剪切"_qs, u"剪切选区符号. 快捷键Ctrl+X"_qs, {}, "edit-cut", u"剪切"_qs,
            [](TFormNbx4Main &M) { M.Operation_Clipboard_Cut(); }},
        {"tbtnToolBarModeStandard_Buttons_Paste", u"粘贴"_qs, u"粘贴(剪贴板当中的符号插入到光标右侧). 快捷键Ctrl+V"_qs, {},
            "edit-paste", u"粘贴"_qs, [](TFormNbx4Main &M) { M.Operation_Clipboard_Paste(); }},
        {"tbtnToolBarModeStandard_Buttons_More", u"更多功能"_qs, u"更多功能"_qs, {}, nullptr, u"更多"_qs, {},
            "PopupMenu_StandardMode"},
    };
    FillBar(*this, NamedToolBar(QStringLiteral("ToolBarModeStandard_Buttons")), AButtons);
}

// Builds its bar in two steps: a short table with just the fields that differ, then a loop that
// expands each row into a TModeBarButton for FillBar.
void TFormNbx4Main::CreateToolBar_ExtendBasicSymbols()
{
    // The mark and dynamics buttons go through the handlers their drop-down menus share, by the symbol's name.
    const auto Mark = [](const char16_t *AHint) {
        // The pointer is captured and not the text. That is sound only for string literals, which
        // outlive this method; a pointer into a temporary QString would dangle by the time of the
        // click.
        return [AHint](TFormNbx4Main &M) { M.ToolBarModeExtend_ArticulationsClick(QString::fromUtf16(AHint)); };
    };
    const auto Force = [](const char16_t *AHint) {
        return [AHint](TFormNbx4Main &M) { M.ToolBarModeExtend_ForceClick(QString::fromUtf16(AHint)); };
    };
    // Unlike the two helpers above, these marks are chosen by enum value, so their hint text can
    // be changed freely without touching the command.
    const auto Often = [](TNbx4AttachmentsGroupItemType_Often AMark) {
        return [AMark](TFormNbx4Main &M) { M.Operation_AddAttachOften_Highlight(AMark, false); };
    };
    // Name, hint (the symbol's name), drawn label, command.
    struct TItem
    {
        // Null marks a separator here too; the loop below translates it, and the other fields of
        // that row are not read.
        const char *Name;
        // Used as caption and tooltip. Rows made with Mark or Force give the same text a second
        // time as the argument of the command, where it selects the symbol, so rewording only the
        // hint leaves the command as it was.
        const char16_t *Hint;
        // Drawn into the icon by DrawnIcon, where more than two characters switch to the small
        // font.
        const char16_t *Label;
        TMainCommand Command;
        const char *Menu = nullptr;
    };
    const std::vector<TItem> AItems = {
        {"tbtnModeExtend_BasicSymbol_BoYin", u"波音", u"∿", Mark(u"波音")},
        {"tbtnModeExtend_BasicSymbol_BoYin_Down", u"下波音", u"∿|", Mark(u"下波音")},
        {"tbtnModeExtend_BasicSymbol_ZhongYin", u"重音", u">", Mark(u"重音")},
        {"tbtnModeExtend_BasicSymbol_DunYin", u"顿音", u"▾", Mark(u"顿音")},
        {"tbtnModeExtend_BasicSymbol_BaoChiYin", u"保持音", u"—", Mark(u"保持音")},
        {"tbtnModeExtend_BasicSymbol_YanChangYin", u"延长音", u"延长", Mark(u"延长音")},
        {"tbtnModeExtend_BasicSymbol_ChanYin", u"颤音", u"tr", Mark(u"颤音")},
        {"tbtnModeExtend_BasicSymbol_HuanQi", u"换气", u"V", Mark(u"换气")},
        {nullptr, nullptr, nullptr, {}},
        {"tbtnModeExtend_BasicSymbol_Repeat_DC", u"反复记号-从头反复", u"D.C.", Mark(u"反复记号-从头反复")},
        {"tbtnModeExtend_BasicSymbol_Repeat_DS", u"反复记号-从记号处反复", u"D.S.", Mark(u"反复记号-从记号处反复")},
        {"tbtnModeExtend_BasicSymbol_Repeat_Fine", u"反复记号-结束", u"Fine", Mark(u"反复记号-结束")},
        {"tbtnModeExtend_BasicSymbol_Repeat_Coda", u"反复记号-反复省略", u"Φ", Mark(u"反复记号-反复省略")},
        {"tbtnModeExtend_BasicSymbol_Repeat_Segno", u"反复记号-记号", u"S", Mark(u"反复记号-记号"),
            "DropdownMenu_Articulations"},
        {nullptr, nullptr, nullptr, {}},
        {"tbtnModeExtend_BasicSymbol_Force_p", u"力度-弱", u"p", Force(u"力度-弱")},
        {"tbtnModeExtend_BasicSymbol_Force_mp", u"力度-中弱(稍弱)", u"mp", Force(u"力度-中弱(稍弱)")},
        {"tbtnModeExtend_BasicSymbol_Force_mf", u"力度-中强(稍强)", u"mf", Force(u"力度-中强(稍强)")},
        {"tbtnModeExtend_BasicSymbol_Force_f", u"力度-强", u"f", Force(u"力度-强"), "DropdownMenu_Force"},
        {nullptr, nullptr, nullptr, {}},
        {"tbtnModeExtend_BasicSymbol_AccompStart", u"伴奏开始", u"(", Often(agitoAccompStart)},
        {"tbtnModeExtend_BasicSymbol_AccompEnd", u"伴奏结束", u")", Often(agitoAccompEnd)},
        {"tbtnModeExtend_BasicSymbol_GlideUp_Arrow", u"上滑音(箭头)", u"↗", Often(agitoGlideUp_Arrow)},
        {"tbtnModeExtend_BasicSymbol_GlideDown_Arrow", u"下滑音(箭头)", u"↘", Often(agitoGlideDown_Arrow)},
        {"tbtnModeExtend_BasicSymbol_GlideUp_Wave", u"上滑音(波浪线)", u"~↗", Often(agitoGlideUp_Wave)},
        {"tbtnModeExtend_BasicSymbol_GlideDown_Wave", u"下滑音(波浪线)", u"~↘", Often(agitoGlideDown_Wave)},
        {"tbtnModeExtend_BasicSymbol_ZhenYin", u"震音", u"///", Often(agitoZhenYin)},
        {"tbtnModeExtend_BasicSymbol_WaveVert", u"竖波浪线", u"≀", Often(agitoWaveVert)},
        {"tbtnModeExtend_BasicSymbol_LineVert", u"竖线", u"|", Often(agitoLineVert)},
        {"tbtnModeExtend_BasicSymbol_WaveHorz", u"横波浪线", u"〰", Often(agitoWaveHorz)},
        {"tbtnModeExtend_BasicSymbol_LineHorz", u"横线", u"—", Often(agitoLineHorz)},
        {"tbtnModeExtend_BasicSymbol_Ring", u"圆圈", u"○", Often(agitoRing)},
        {"tbtnModeExtend_BasicSymbol_Circle", u"圆点", u"●", Often(agitoCircle)},
        {"tbtnModeExtend_BasicSymbol_Rit", u"rit(渐慢)", u"rit", Often(agitoRit)},
        {"tbtnModeExtend_BasicSymbol_FineUp", u"微升", u"↑", Often(agitoFineUp)},
        {"tbtnModeExtend_BasicSymbol_FineDown", u"微降", u"↓", Often(agitoFineDown)},
    };
    std::vector<TModeBarButton> AButtons;
    for (const TItem &I : AItems) {
        // The test has to come before the conversions below, as a separator row has null pointers
        // for its hint and label too.
        if (!I.Name) {
            AButtons.push_back(Separator());
            continue;
        }
        const QString AHint = QString::fromUtf16(I.Hint);
        // Score text and theme icon are left empty for the whole bar, so ButtonIcon always ends at
        // the drawn label. The name and menu pointers can be handed on as they are, because they
        // point to literals.
        AButtons.push_back({I.Name, AHint, AHint, {}, nullptr, QString::fromUtf16(I.Label), I.Command, I.Menu});
    }
    FillBar(*this, NamedToolBar(QStringLiteral("ToolBarModeExtend_BasicSymbols")), AButtons);
}

// Commands for the highlighted note, barline or lyric, with menus for the groups that have more
// choices. As on the standard bar, a row without a command opens its menu on any click.
void TFormNbx4Main::CreateToolBar_ExtendButtons()
{
    // Makes the commands of the two lyric editing buttons, which differ only in the target: true
    // edits the whole verse that holds the highlighted lyric, false just that one lyric.
    const auto EditLyric = [](bool bVerse) {
        return [bVerse](TFormNbx4Main &M) {
            // Neither editor is opened unless the check finds a highlighted lyric; the command
            // then ends without a change.
            if (!M.CheckHighlightLyric(true)) return;
            if (bVerse) M.EditHighlight_LyricVerse();
            else M.EditHighlight_Lyric();
        };
    };
    const std::vector<TModeBarButton> AButtons = {
        {"tbtnToolBarModeExtend_Buttons_Crescendo", u"渐强"_qs, u"给高亮的音符或者小节线添加渐强记号"_qs, {}, nullptr,
            u"<"_qs, [](TFormNbx4Main &M) { M.Operation_AddAttachDynamic_Highlight(false, false); }},
        {"tbtnToolBarModeExtend_Buttons_Diminuendo", u"渐弱"_qs, u"给高亮的音符或者小节线添加渐弱记号"_qs, {}, nullptr,
            u">"_qs, [](TFormNbx4Main &M) { M.Operation_AddAttachDynamic_Highlight(true, false); }},
        {"tbtnToolBarModeExtend_Buttons_AttachArc", u"特殊弧线"_qs, u"给高亮音符添加或者扩展普通弧线. 快捷键F4"_qs, {},
            nullptr, u"⌒"_qs, {}, "DropdownMenu_AttachArc"},
        {"tbtnToolBarModeExtend_Buttons_AttachFangZi", u"特殊房子"_qs, u"给高亮小节线或者音符添加特殊房子"_qs, {}, nullptr,
            u"1."_qs, {}, "DropdownMenu_AttachFangZi"},
        {"tbtnToolBarModeExtend_Buttons_AttachText", u"特殊文字"_qs, {}, {}, nullptr, u"文字"_qs, {}, "DropdownMenu_AttachText"},
        {"tbtnToolBarModeExtend_Buttons_AttachExtend", u"扩展符号"_qs, {}, {}, nullptr, u"扩展"_qs, {},
            "DropdownMenu_AttachExtend"},
        {"tbtnToolBarModeExtend_Buttons_NoteMenu", u"高亮的音符"_qs, {}, {}, nullptr, u"音符"_qs, {}, "FPopupMenu_NoteMenu"},
        Separator(),
        {"tbtnToolBarModeExtend_Buttons_LyricMoveLeft", u"左移歌词"_qs, u"左移歌词.  快捷键Ctrl+Left (或者Backspace)"_qs, {},
            "go-previous", u"←词"_qs, [](TFormNbx4Main &M) { M.Operation_MoveLyrics(-1, true); }},
        {"tbtnToolBarModeExtend_Buttons_LyricMoveRight", u"右移歌词"_qs, u"右移歌词. 快捷键Ctrl+Right (或者空格)"_qs, {},
            "go-next", u"词→"_qs, [](TFormNbx4Main &M) { M.Operation_MoveLyrics(-1, false); }},
        {"tbtnToolBarModeExtend_Buttons_ReformatLyrics", u"歌词对位"_qs, u"将高亮歌词的后续歌词自动对位. 快捷键F4."_qs, {},
            nullptr, u"对位"_qs, [](TFormNbx4Main &M) { M.Operation_ReformatLyricsVerseFromPos_Highlight(); }},
        {"tbtnToolBarModeExtend_Buttons_EditLyricVerse", u"编辑歌词段落"_qs, u"编辑高亮歌词所在段落. 快捷键F8"_qs, {},
            nullptr, u"段落"_qs, EditLyric(true)},
        {"tbtnToolBarModeExtend_Buttons_EditLyric", u"编辑歌词"_qs, u"编辑高亮歌词. 快捷键Shift+F8"_qs, {}, nullptr,
            u"单词"_qs, EditLyric(false)},
        {"tbtnToolBarModeExtend_Buttons_ArcFromLyrics", u"反加弧线"_qs,
            u"根据第一段所有歌词的对位反加弧线. 快捷键Ctrl+Shift+F4."_qs, {}, nullptr, u"词⌒"_qs,
            [](TFormNbx4Main &M) { M.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(); }},
        Separator(),
        {"tbtnToolBarModeExtend_Buttons_Copy", u"复制"_qs, u"复制(拷贝)高亮的特殊符号. 快捷键Ctrl+C"_qs, {}, "edit-copy",
            u"复制"_qs, [](TFormNbx4Main &M) { M.Operation_Clipboard_Copy(); }},
        {"tbtnToolBarModeExtend_Buttons_Cut", u"剪切"_qs, u"剪切高亮的特殊符号. 快捷键Ctrl+X"_qs, {}, "edit-cut", u"剪切"_qs,
            [](TFormNbx4Main &M) { M.Operation_Clipboard_Cut(); }},
        {"tbtnToolBarModeExtend_Buttons_Paste", u"粘贴"_qs,
            u"粘贴(给高亮的音符或者小节线添加剪贴板当中的特殊符号). 快捷键Ctrl+V"_qs, {}, "edit-paste", u"粘贴"_qs,
            [](TFormNbx4Main &M) { M.Operation_Clipboard_Paste(); }},
        {"tbtnToolBarModeExtend_Buttons_More", u"更多功能"_qs, u"更多功能"_qs, {}, nullptr, u"更多"_qs, {},
            "PopupMenu_ExtendMode"},
    };
    FillBar(*this, NamedToolBar(QStringLiteral("ToolBarModeExtend_Buttons")), AButtons);
}

// ---- The drop-down menus --------------------------------------------------------------------------------------

namespace {

// An item of a drop-down menu: the named action with its caption, placed in the menu, running the command.
QAction *AddItem(TFormNbx4Main &AForm, QMenu *AMenu, const QString &AName, const QString &ACaption, TMainCommand ACommand)
{
    // Works like FillBar for one menu entry and carries the same rule: call it once for each name,
    // or the command is connected twice. The action is returned so that the caller can go on to
    // set it up, as the spacing menu does to make its items checkable.
    QAction *AAction = AForm.NamedAction(AName);
    AAction->setText(ACaption);
    // An empty command is allowed and leaves the action without effect of its own. The command is
    // copied into the lambda, and the window as context ends the connection with its life.
    if (ACommand) QObject::connect(AAction, &QAction::triggered, &AForm, [&AForm, ACommand] { ACommand(AForm); });
    AMenu->addAction(AAction);
    return AAction;
}

// A submenu of a drop-down menu, itself a named menu of the window.
QMenu *AddSubmenu(TFormNbx4Main &AForm, QMenu *AMenu, const QString &AName, const QString &ACaption)
{
    // The submenu is registered under its own name, so it can be fetched again with NamedMenu and
    // filled or shown apart from its parent menu.
    QMenu *ASubmenu = AForm.NamedMenu(AName);
    ASubmenu->setTitle(ACaption);
    AMenu->addMenu(ASubmenu);
    return ASubmenu;
}

// Turns a list of lines into a command that shows them. The lines are captured by value, so a
// temporary list may be passed, and the window argument goes unused.
TMainCommand Help(const QStringList &ALines)
{
    return [ALines](TFormNbx4Main &) { ShowHelp(ALines); };
}

} // namespace

// Fills the menus behind the arrows of the "4/4" and "终止线" buttons, which hold the choices that
// have no button of their own, besides the three common meters repeated for completeness.
void TFormNbx4Main::CreateDropdownMenus_MetersAndBarlines()
{
    // "散板" is the free meter 0/4.
    static constexpr struct
    {
        // Appended to "DropdownMenu_Meters_" to give the action's name, so 6/8 becomes
        // DropdownMenu_Meters_6_8.
        const char *Suffix;
        const char16_t *Caption;
        // The upper and lower number of the meter, in the order TrecNbx4Meter::Create takes them:
        // 6, 8 for 6/8.
        int32_t FenZi, FenMu;
    } Meters[] = {{"Freedom", u"散板", 0, 4}, {"1_2", u"1/2", 1, 2}, {"2_2", u"2/2", 2, 2}, {"3_2", u"3/2", 3, 2},
        {"1_4", u"1/4", 1, 4}, {"2_4", u"2/4", 2, 4}, {"3_4", u"3/4", 3, 4}, {"4_4", u"4/4", 4, 4}, {"5_4", u"5/4", 5, 4},
        {"6_4", u"6/4", 6, 4}, {"7_4", u"7/4", 7, 4}, {"8_4", u"8/4", 8, 4}, {"1_8", u"1/8", 1, 8}, {"2_8", u"2/8", 2, 8},
        {"3_8", u"3/8", 3, 8}, {"4_8", u"4/8", 4, 8}, {"5_8", u"5/8", 5, 8}, {"6_8", u"6/8", 6, 8}, {"7_8", u"7/8", 7, 8},
        {"8_8", u"8/8", 8, 8}, {"9_8", u"9/8", 9, 8}, {"12_8", u"12/8", 12, 8}};
    QMenu *AMeters = NamedMenu(QStringLiteral("DropdownMenu_Meters"));
    for (const auto &M : Meters) {
        // The menu is grouped by the lower number, and the groups are recognised by their first
        // row: a separator goes before 1/4, before 1/8 and, further down, after "散板". The table
        // must therefore keep 1/4 and 1/8 at the head of their groups; a row put before them would
        // land in the previous group.
        if (M.FenMu == 4 && M.FenZi == 1) AMeters->addSeparator();
        if (M.FenMu == 8 && M.FenZi == 1) AMeters->addSeparator();
        // The meter is created while the menu is built and stored in the command, so a click only
        // inserts the ready value.
        AddItem(*this, AMeters, QStringLiteral("DropdownMenu_Meters_") + QString::fromLatin1(M.Suffix),
            QString::fromUtf16(M.Caption), [AMeter = TrecNbx4Meter::Create(M.FenZi, M.FenMu)](TFormNbx4Main &F) {
                F.Operation_InsertSymbol_Meter(AMeter);
            });
        // Zero as the upper number occurs only in the free meter, the first row, which is thus set
        // apart from the counted meters.
        if (M.FenZi == 0) AMeters->addSeparator();
    }

    // Holds the three styles missing on the bar itself, which has buttons for the normal, repeat
    // start, repeat end and final barlines.
    QMenu *ABarlines = NamedMenu(QStringLiteral("DropdownMenu_Barlines"));
    static constexpr struct
    {
        const char *Name;
        const char16_t *Caption;
        TNbx4BarlineStyle Style;
    } Barlines[] = {{"DropdownMenu_Barlines_Double", u"双细线", blsDouble},
        {"DropdownMenu_Barlines_Dashed", u"虚线", blsDashed}, {"DropdownMenu_Barlines_RepeatBoth", u"双向反复", blsRepeatBoth}};
    for (const auto &B : Barlines)
        AddItem(*this, ABarlines, QString::fromLatin1(B.Name), QString::fromUtf16(B.Caption),
            [AStyle = B.Style](TFormNbx4Main &F) { F.Operation_InsertSymbol_Barline(AStyle); });
}

// Mixes three kinds of items: some act at once on the caret or selection, some only show how the
// thing is done by key or mouse, and two ask first and then open a dialog. Each submenu is filled
// right after it is added.
void TFormNbx4Main::CreateDropdownMenu_Notes()
{
    QMenu *AMenu = NamedMenu(QStringLiteral("DropdownMenu_Notes"));
    // Puts the common prefix before a suffix, so that the names in this method stay short;
    // N("Hide_All") is DropdownMenu_Notes_Hide_All.
    const auto N = [](const char *ASuffix) { return QStringLiteral("DropdownMenu_Notes_") + QString::fromLatin1(ASuffix); };

    AddItem(*this, AMenu, N("SetDuration"), u"设置时值"_qs, Help(HelpLines_SetDuration()));
    // True asks for the longer help text, with the remark on a single selected note.
    AddItem(*this, AMenu, N("DurationGroup"), u"音值组合"_qs, Help(HelpLines_DVGroup(true)));
    AMenu->addSeparator();
    // The first argument gives the direction: false lengthens the note at the caret, true, as in
    // the next item, shortens it.
    AddItem(*this, AMenu, N("DurationUp"), u"增大时值"_qs,
        [](TFormNbx4Main &M) { M.Operation_ChangeNote_ToggleDuration_Caret(false, false); });
    AddItem(*this, AMenu, N("DurationDown"), u"减小时值"_qs,
        [](TFormNbx4Main &M) { M.Operation_ChangeNote_ToggleDuration_Caret(true, false); });
    AMenu->addSeparator();

    QMenu *AUnderlines = AddSubmenu(*this, AMenu, N("SetUnderlineCount"), u"设置减时线数量"_qs);
    // The position in this list is the number of underlines, as the loop uses one index for the
    // name, the caption and the command. It needs five entries, for 0 to 4.
    static constexpr const char *UnderlineNames[] = {
        "SetUnderlineCount_None", "SetUnderlineCount_1", "SetUnderlineCount_2", "SetUnderlineCount_3", "SetUnderlineCount_4"};
    // Zero is captioned "无" and takes all underlines away; 3 is captioned "3条". Unlike the toggle
    // item below, these set an exact count whatever the notes had before.
    for (int32_t I = 0; I <= 4; ++I)
        AddItem(*this, AUnderlines, N(UnderlineNames[I]), I == 0 ? u"无"_qs : QStringLiteral("%1条").arg(I),
            [I](TFormNbx4Main &M) { M.Operation_SetUnderline_CaretOrSelection(I); });
    AddItem(*this, AMenu, N("ToggleUnderlines"), u"切换减时线数量"_qs,
        [](TFormNbx4Main &M) { M.Operation_ToggleUnderline_CaretOrSelection(false); });

    QMenu *AAccidentals = AddSubmenu(*this, AMenu, N("Accidental"), u"升降号"_qs);
    static constexpr struct
    {
        const char *Suffix;
        const char16_t *Caption;
        TNbx4Accidental Value;
    } Accidentals[] = {{"Accidental_None", u"无", ssNone}, {"Accidental_Sharp", u"升号", ssSharp},
        {"Accidental_Flat", u"降号", ssFlat}, {"Accidental_Natural", u"还原号", ssNatural}};
    for (const auto &A : Accidentals)
        AddItem(*this, AAccidentals, N(A.Suffix), QString::fromUtf16(A.Caption),
            [AValue = A.Value](TFormNbx4Main &M) { M.Operation_ChangeNote_SetAccidental_CaretOrSelection(AValue, false); });

    QMenu *APitches = AddSubmenu(*this, AMenu, N("Transpose"), u"调整音高"_qs);
    // Two units share the Offset column. With bSemitone it counts semitones, so an octave is 12.
    // Without it, it counts scale steps, and an interval's number includes both ends: a third up,
    // "升高3度", is 2 steps, and a fifth is 4.
    static constexpr struct
    {
        const char *Suffix;
        const char16_t *Caption;
        int32_t Offset;
        // Goes to the operation together with Offset and must match its unit: 1 with true is a
        // semitone, 1 with false is a second.
        bool bSemitone;
    } Transposes[] = {{"Up8th", u"升高8度", 12, true}, {"Down8th", u"降低8度", -12, true}, {"UpHalf", u"升高半音", 1, true},
        {"DownHalf", u"降低半音", -1, true}, {"Up2th", u"升高2度", 1, false}, {"Down2th", u"降低2度", -1, false},
        {"Up3th", u"升高3度", 2, false}, {"Down3th", u"降低3度", -2, false}, {"Up4th", u"升高4度", 3, false},
        {"Down4th", u"降低4度", -3, false}, {"Up5th", u"升高5度", 4, false}, {"Down5th", u"降低5度", -4, false}};
    for (const auto &T : Transposes) {
        // Finds the first row counted in scale steps, "升高2度", and puts a line between the two
        // kinds. The second test is needed because "升高半音" also has an offset of 1.
        if (T.Offset == 1 && !T.bSemitone) APitches->addSeparator();
        AddItem(*this, APitches, N(T.Suffix), QString::fromUtf16(T.Caption),
            [AOffset = T.Offset, bSemitone = T.bSemitone](TFormNbx4Main &M) {
                M.Operation_Transpose_CaretOrSelection_WithoutDialog(AOffset, bSemitone);
            });
    }
    AMenu->addSeparator();

    QMenu *AArticulations = AddSubmenu(*this, AMenu, N("Articulation"), u"装饰音(技法)"_qs);
    // This item changes nothing in the score: an articulation is taken off by choosing the same
    // one again, and the message says so.
    AddItem(*this, AArticulations, N("Articulation_None"), u"无"_qs,
        Help({u"如果已有某种装饰音，那么添加相同装饰音即可删除此装饰音."_qs}));
    // The same six values as on the standard bar, run through the same operation, so menu and
    // buttons act alike, removal included.
    static constexpr struct
    {
        const char *Suffix;
        const char16_t *Caption;
        TNbx4Articulation Value;
    } Articulations[] = {{"Articulation_BoYin", u"波音", mfsaBoYin}, {"Articulation_ZhongYin", u"重音", mfsaZhongYin},
        {"Articulation_DunYin", u"顿音", mfsaDunYin}, {"Articulation_BaoChiYin", u"保持音", mfsaBaoChiYin},
        {"Articulation_YanChangYin", u"延长音", mfsaYanYin}, {"Articulation_ChanYin", u"颤音", mfsaChanYin}};
    for (const auto &A : Articulations)
        AddItem(*this, AArticulations, N(A.Suffix), QString::fromUtf16(A.Caption),
            [AValue = A.Value](TFormNbx4Main &M) { M.Operation_AddOrRemoveArticulation(AValue, false); });
    // This item and the next only tell which key to press on a selection; the conversion itself is
    // not run from the menu.
    AddItem(*this, AMenu, N("ChangeToRest"), u"改成休止符"_qs, Help({u"选中要改为休止符的若干音符，按0键."_qs}));
    AddItem(*this, AMenu, N("ChangeToDrumX"), u"改成节奏符X"_qs, Help({u"选中要改为节奏符X的若干音符，按Shift+X."_qs}));
    AddItem(*this, AMenu, N("ChangeToDrum"), u"改成锣鼓经…"_qs,
        [](TFormNbx4Main &M) { M.Operation_ChangeToToDrum_CaretOrSelection(); });
    AddItem(*this, AMenu, N("DetailEdit"), u"详细修改"_qs,
        Help({u"(标准模式或者扩展模式下)按Shift双击音符，将会弹出“修改音符”对话框，对该音符进行详细的修改."_qs}));
    AMenu->addSeparator();

    // The toggle item switches the state of the selection, while the two below it set a definite
    // level, which is the way to bring a selection with mixed states to one level.
    QMenu *AHide = AddSubmenu(*this, AMenu, N("Hide"), u"隐藏"_qs);
    AddItem(*this, AHide, N("Hide_Toggle"), u"切换"_qs, [](TFormNbx4Main &M) { M.Operation_ToggleHideLevel_Selection(); });
    AddItem(*this, AHide, N("Hide_All"), u"隐藏(全部)"_qs,
        [](TFormNbx4Main &M) { M.Operation_ChangeHideLevel_Selection(shlAll); });
    AddItem(*this, AHide, N("Hide_None"), u"不隐藏"_qs,
        [](TFormNbx4Main &M) { M.Operation_ChangeHideLevel_Selection(shlNone); });
    AddItem(*this, AHide, N("Hide_DetailSetup"), u"详细设定…"_qs,
        [](TFormNbx4Main &M) { M.Operation_EditHideLevel_Selection_WithDialog(); });

    QMenu *AConnect = AddSubmenu(*this, AMenu, N("UnderlineConnect"), u"减时线连接"_qs);
    AddItem(*this, AConnect, N("UnderlineConnect_Toggle"), u"切换"_qs,
        [](TFormNbx4Main &M) { M.Operation_ToggleUnderlineConnect_Caret(); });
    AddItem(*this, AConnect, N("UnderlineConnect_SpecialMeter"), u"特殊拍子…"_qs,
        [](TFormNbx4Main &M) { M.Operation_SetUnderlineGroup_Selection_WithDialog(); });
    AConnect->addSeparator();
    // The last three items set one of three fixed connect types and exclude one another; "自动"
    // leaves neither connection nor separation forced.
    AddItem(*this, AConnect, N("UnderlineConnect_Auto"), u"自动"_qs,
        [](TFormNbx4Main &M) { M.Operation_SetUnderlineConnectType(ulctAuto, false); });
    AddItem(*this, AConnect, N("UnderlineConnect_Yes"), u"连接"_qs,
        [](TFormNbx4Main &M) { M.Operation_SetUnderlineConnectType(ulctAlwaysConnect, false); });
    AddItem(*this, AConnect, N("UnderlineConnect_No"), u"不连接"_qs,
        [](TFormNbx4Main &M) { M.Operation_SetUnderlineConnectType(ulctAlwaysUnconnect, false); });
    AMenu->addSeparator();

    AddItem(*this, AMenu, N("SetNoteFont"), u"设置音符字体"_qs, [](TFormNbx4Main &M) {
        // Answering no leaves everything as it was; the question itself already lists the quicker
        // keys.
        if (AskQuestion(QuestionLines_NoteFont())) M.Operation_EditNoteFonts();
    });
    AddItem(*this, AMenu, N("SetDrumPitchChar"), u"设置锣鼓经"_qs, [](TFormNbx4Main &M) {
        if (AskQuestion(QuestionLines_DrumPitchChar())) M.Operation_EditOptions_DrumPitchChar();
    });
    AMenu->addSeparator();
    AddItem(*this, AMenu, N("Help"), u"相关说明"_qs, Help({u"相关说明"_qs}));
}

// Between the item that adds a verse and the settings at the end, the menu carries the help topics
// of LyricHelps in table order, one item for each.
void TFormNbx4Main::CreateDropdownMenu_Lyric()
{
    QMenu *AMenu = NamedMenu(QStringLiteral("DropdownMenu_Lyric"));
    // The keys are those of the page view's key tables; here they are only shown, so that the menu takes no key
    // away from typing.
    AddItem(*this, AMenu, u"DropdownMenu_Lyric_AddVerse"_qs, u"添加歌词段落…\tF8"_qs,
        [](TFormNbx4Main &M) { M.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); });
    AMenu->addSeparator();
    for (const TLyricHelp &H : LyricHelps()) {
        // The lines are converted from literals into a list, which Help copies into the command;
        // ALines can be a fresh local for each topic.
        QStringList ALines;
        for (const char16_t *ALine : H.Lines) ALines.append(QString::fromUtf16(ALine));
        AddItem(*this, AMenu, QString::fromLatin1(H.Name), QString::fromUtf16(H.Caption), Help(ALines));
    }
    AMenu->addSeparator();
    AddItem(*this, AMenu, u"DropdownMenu_Lyric_SetFont"_qs, u"设置歌词字体"_qs, [](TFormNbx4Main &M) {
        if (AskQuestion(QuestionLines_LyricFont())) M.Operation_EditTextFonts(1);
    });
    AddItem(*this, AMenu, u"DropdownMenu_Lyric_MergeVerses"_qs, u"合并歌词段落"_qs,
        [](TFormNbx4Main &M) { M.Operation_MergeAllLyricVerses(); });
    // The text after the tab is shown by QMenu in the column for keys, but no shortcut is
    // registered by it.
    AddItem(*this, AMenu, u"DropdownMenu_Lyric_LockMode"_qs, u"锁定歌词\tAlt+F8"_qs,
        [](TFormNbx4Main &M) { M.Operation_SelectLyricLockMode(); });
    AMenu->addSeparator();
    AddItem(*this, AMenu, u"DropdownMenu_Lyric_Help"_qs, u"相关说明"_qs, Help({u"相关说明"_qs}));
}

void TFormNbx4Main::CreateDropdownMenu_AdjustRightlineSpacing()
{
    // Radio items that only check themselves: the layout bar's fourth right-line button reads the checked one.
    QMenu *AMenu = NamedMenu(QStringLiteral("DropdownMenu_AdjustRightlineSpacing"));
    // The menu is the parent and so owns the group; both go away together.
    auto *AGroup = new QActionGroup(AMenu);
    AGroup->setExclusive(true);
    // Makes the items for spacing 4 to 8. Their names end in the number, such as
    // PopupMenu_AdjustRightlineSpacing_4th, and the empty command means that a click just moves
    // the check.
    for (int32_t I = 4; I <= 8; ++I) {
        QAction *AAction = AddItem(*this, AMenu, QStringLiteral("PopupMenu_AdjustRightlineSpacing_%1th").arg(I),
            QStringLiteral("增时线第%1间隔").arg(I), {});
        // Has to come before setChecked, since only a checkable action can be checked.
        AAction->setCheckable(true);
        // The fourth spacing is the starting choice, so one item is checked from the beginning;
        // the exclusive group then keeps exactly one checked as the user clicks.
        AAction->setChecked(I == 4);
        AGroup->addAction(AAction);
    }
}

// Runs on aboutToShow, just before the menu appears, so it mirrors whatever the context submenu
// holds at that moment.
void TFormNbx4Main::RebuildNoteMenu()
{
    // The same actions as the context submenu "高亮的音符", with its submenus, so each runs the same command.
    QMenu *AMenu = NamedMenu(QStringLiteral("FPopupMenu_NoteMenu"));
    // QMenu::clear deletes only actions that the menu itself owns. Those listed here belong
    // elsewhere, so they are merely taken out and go on working in the context menu. Without the
    // clearing, entries gone from the source would remain.
    AMenu->clear();
    // The source is looked up by object name among all descendants of the window. If it has not
    // been made yet, the note menu simply stays empty for this time.
    if (const QMenu *ASource = findChild<QMenu *>(QStringLiteral("mnuPopExtend_Note")))
        AMenu->addActions(ASource->actions());
}

// ---- Buttons that decide for themselves ------------------------------------------------------------------------

void TFormNbx4Main::ModeBar_NoteButtonMouseDown(int32_t ADigit, int32_t AOctave, Qt::KeyboardModifiers AShift)
{
    // Shift shapes the pitch itself and combines with the other keys, which choose what is done
    // with it. Ctrl+Shift on the high 5 gives a sharp high 5 as a grace note.
    TrecNbx4Pitch APitch;
    APitch.Initialize_ToNormalPitch(
        TNbx4Digit(ADigit), TNbx4Octave(AOctave), (AShift & Qt::ShiftModifier) ? ssSharp : ssNone);
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The order decides when several things apply: Ctrl wins over Alt, and both win over the
    // selection. Only a press without them enters a new sd4th note, or, when something is
    // selected, gives the selected notes this pitch.
    if (AShift & Qt::ControlModifier)
        Operation_ChangeNote_AddOrRemoveGracePitch(APitch);
    else if (AShift & Qt::AltModifier)
        Operation_ChangeNote_AddOrRemoveChordPitch(APitch);
    else if (!ABuffer || ABuffer->Selection_IsEmpty())
        Operation_InsertSymbol_SingleNote(APitch, sd4th);
    else
        Operation_ChangeNote_Pitch_Selection(APitch);
}

// Ends the sound that the press may have started. The argument asks for a minimum duration to be
// kept, unlike the release in the floating tool, which passes false.
void TFormNbx4Main::ModeBar_NoteButtonMouseUp()
{
    Audition_AllNotesOff(true);
}

// Does for the rest and the rhythm note what the note buttons do without modifiers. The result
// tells whether the operation took place; the bar's commands drop it.
bool TFormNbx4Main::ModeBar_RestOrDrumButtonClick(bool bDrum)
{
    TrecNbx4Pitch APitch;
    // A rest is written as the normal pitch with digit 0 and no accidental, so it takes the same
    // path as a note; the rhythm note needs the separate drum form.
    if (bDrum) APitch.Initialize_ToDrumPitch(0, false);
    else APitch.Initialize_ToNormalPitch(TNbx4Digit(0), TNbx4Octave(0), ssNone);
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // Without a score there is no selection to ask about, so the null pointer is tested first and
    // the insert operation is left to deal with that case.
    if (!ABuffer || ABuffer->Selection_IsEmpty()) return Operation_InsertSymbol_SingleNote(APitch, sd4th);
    return Operation_ChangeNote_Pitch_Selection(APitch);
}

// Returns true when the duration menu was opened and false when the user was shown the help
// instead.
bool TFormNbx4Main::ModeBar_SetDurationButtonClick()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // Accepts a note at the caret or a selection that starts with one. Anything else, a window
    // without a score included, ends in the help text.
    if (ABuffer && ABuffer->CaretPosIsNote_Or_SelectionStartIsNote()) {
        // The button is passed along as the place where the menu should open.
        CreateAndPopupMenuForSetDuration_FromButton(ToolButtonOfAction(u"tbtnToolBarModeStandard_Buttons_SetDuration"_qs));
        return true;
    }
    ShowHelp(HelpLines_SetDuration());
    return false;
}

// Chooses among three outcomes: the duration menu for a single note, the grouping menu for
// several, and the help text when the grouping menu finds nothing to offer. Without a score it
// returns false and shows nothing.
bool TFormNbx4Main::ModeBar_DVGroupButtonClick()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    const TRkRange ARange = ABuffer->Selection_GetBasicRange();
    // The range is checked for validity before its length and start are used, as there may be no
    // selection at all. A selection of one symbol that is not a note, a barline for instance, does
    // not count.
    const bool bOneSelectedNote
        = ARange.IsValid() && ARange.Length == 1 && ABuffer->Basic_IsNote(ARange.StartIndex);
    // The case without a selection: exactly one note was just typed and the caret still stands at
    // it. A group needs at least two notes, so with one typed note a duration is the sensible
    // choice, while with three this is false and the grouping menu is tried.
    const bool bOneTypedNote = NotesTypedInRowCount == 1 && (!ARange.IsValid() || ARange.Length == 0)
        && ABuffer->CaretPos_IsNote();
    if (bOneSelectedNote || bOneTypedNote) {
        // The menu opens at the neighbouring duration button and not at the one clicked, as it is
        // that button's menu.
        CreateAndPopupMenuForSetDuration_FromButton(ToolButtonOfAction(u"tbtnToolBarModeStandard_Buttons_SetDuration"_qs));
        return true;
    }
    // False means that no grouping menu was opened, for which the help below explains how to get
    // one.
    if (CreateAndPopupMenuForSetDVGroup_FromButton(ToolButtonOfAction(u"tbtnToolBarModeStandard_Buttons_DVGroup"_qs)))
        return true;
    ShowHelp(HelpLines_DVGroup(false));
    return false;
}

// Finds the button that stands for an action on one of the window's bars. The result may be null,
// when the name is unknown or no bar holds the action, so callers have to reckon with that.
QToolButton *TFormNbx4Main::ToolButtonOfAction(const QString &AActionName) const
{
    QAction *AAction = FindAction(AActionName);
    if (!AAction) return nullptr;
    // The bars are direct children of the main window, so the search can skip its many deeper
    // widgets. An action placed on several bars gives the button of the first one found.
    for (QToolBar *ABar : findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (auto *AButton = qobject_cast<QToolButton *>(ABar->widgetForAction(AAction))) return AButton;
    return nullptr;
}

// Opens a button's menu as if its arrow had been clicked, and reports whether it could.
bool TFormNbx4Main::ShowToolButtonMenu(const QString &AActionName)
{
    QToolButton *AButton = ToolButtonOfAction(AActionName);
    // The button must exist, have a menu and be visible; the last fails while the bar of another
    // mode is shown, where a menu would have no button to open at.
    if (!AButton || !AButton->menu() || !AButton->isVisible()) return false;
    // QToolButton::showMenu returns only after the menu is closed, so the true below is reported
    // once the user has finished with it.
    AButton->showMenu();
    return true;
}

// Until the shared handler of the articulation, repeat-mark and dynamics drop-downs is in place, the buttons add
// their mark themselves, as that handler does.
