/*
 * Edits a piece of standard text that is stored as ABC code but typed almost as it reads.
 * EditText_ABCToEditText and EditText_EditTextToABC convert on the way in and out, and the preview
 * and the width measurement use the stored form as well. Commands from the sample menu and the
 * function keys mostly change btnedText, whose textChanged signal redraws the preview. The preview
 * context (left position, text to the left, first reference point) is taken over in SetHMIFromInfo
 * and must be there before anything is drawn or wrapped.
 */
#include "Nbx4.Form.EditText.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.DetectABCText.h"
#include "Nbx4.HMI.Preview.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <vector>

// ---- The record and the text forms -----------------------------------------------------------------

void TrecNbx4FormInfo_EditText::SetToDefault()
{
    EditType = setAdd;
    Text_ABC.clear();
    // Until a caller sets another position, the text is taken to begin at the left margin.
    ForPreview_X_Left = Nbx4Globals().DocOptions.Param_Paper.MarginLeft;
    ForPreview_ABCText_Left.clear();
    ForPreview_FirstSymbolRefPt = TGPPointF {0.0f, 0.0f};
}

// Only the two escapes for a blank and a quotation mark are turned into plain characters. Others
// stay as typed codes, so a line break remains visible as \n in the one-line edit: a\sb\nc becomes
// a b\nc.
QString EditText_ABCToEditText(const QString &AText_ABC)
{
    QString R = AText_ABC;
    R.replace(QStringLiteral("\\s"), QStringLiteral(" "));
    R.replace(QStringLiteral("\\x0022"), QStringLiteral("\""));
    return R;
}

// Turns the edit's text into ABC that can stand between quotation marks, where a bare quotation
// mark would end the string. For example, say "hi" becomes say\s\x0022hi\x0022. A backslash is
// copied unchanged, so codes typed by hand, such as \n, keep their meaning.
QString EditText_EditTextToABC(const QString &AText)
{
    QString R;
    R.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar C = AText[i];
        if (C == u' ')
            R += QStringLiteral("\\s");
        else if (C == u'"')
            R += QStringLiteral("\\x0022");
        else if (C == u'\r' || C == u'\n') {
            // CR LF is one line end.
            if (C == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') ++i;
            R += QStringLiteral("\\n");
        } else if (C.category() == QChar::Other_Control)
            R += ABC_EscapeChar(C, true, false, false);
        else
            R += C;
    }
    return R;
}

namespace {

// The units a line break never splits: an escape, a braced code (up to its closing brace), a
// surrogate pair or a single character.
std::vector<QString> SplitUnits(const QString &AText)
{
    std::vector<QString> AUnits;
    const int32_t N = int32_t(AText.size());
    int32_t P = 0;
    while (P < N) {
        // One character is the fallback: a backslash that starts no readable escape, or an opening
        // brace with no closing one, becomes a unit by itself. As the length is at least 1, the
        // loop moves on each time. The text a{1=bE}b gives three units: a, {1=bE} and b.
        int32_t ALength = 1;
        QChar AChar;
        int32_t ALast = -1;
        // Both ends of the range are inclusive, hence N - 1 here and the + 1 in the length: \x0022
        // starting at 4 ends at 9 and is 6 long.
        if (AText[P] == u'\\' && ABC_Scan_ReadEscape(AText, TRkRange::Create2(P, N - 1), AChar, ALast))
            ALength = ALast - P + 1;
        else if (AText[P] == u'{') {
            const int32_t AClose = int32_t(AText.indexOf(u'}', P + 1));
            if (AClose > P) ALength = AClose - P + 1;
        } else if (AText[P].isHighSurrogate() && P + 1 < N && AText[P + 1].isLowSurrogate())
            ALength = 2;
        AUnits.push_back(AText.mid(P, ALength));
        P += ALength;
    }
    return AUnits;
}

// Either spelling ends a line, so the wrapping starts measuring anew after it.
bool IsLineBreakUnit(const QString &AUnit)
{
    return AUnit == QStringLiteral("\\n") || AUnit == QStringLiteral("\\N");
}

} // namespace

// Measures by running the normal drawing code with its measuring flag set, on a graphics object
// without a painter. The text must already be in ABC form, as it is put between quotation marks. A
// failed or empty measurement returns 0, which the wrapping treats as taking no room.
float EditText_GetTextWidth(const QString &AText_ABC)
{
    const IGPGraphics AGraphics = std::make_shared<TGPGraphics>();
    // Lives until the function returns, so it covers the drawing call below.
    const TNbx4CurrGraphicsGuard AGuard(AGraphics, true);
    TrecNbx4PreviewMelody AMelody;
    AMelody.VoiceABCText = u'"' + AText_ABC + u'"';
    TGPRectF ARect;
    if (!DrawABCText_AtWorldLT(AGraphics.get(), AMelody, TGPPointF {0.0f, 0.0f}, true, ARect)) return 0.0f;
    if (ARect.IsEmptyArea()) return 0.0f;
    return ARect.Width;
}

// Inserts \n after the units where a line would pass ARight, and leaves existing breaks in place.
// Each line, including the continued ones, is measured from AXLeft. With AXLeft 0, ARight 5 and
// units of width 1, abcdefgh overflows at f; five units fitted, four are kept, and the result is
// abcd\nefgh.
QString EditText_AutoLineBreak(const QString &AText, float AXLeft, float ARight, const TNbx4TextWidthFunc &AWidth)
{
    const std::vector<QString> AUnits = SplitUnits(AText);
    const size_t N = AUnits.size();
    std::vector<bool> bBreakAfter(N, false);
    size_t S = 0;
    while (S < N) {
        if (IsLineBreakUnit(AUnits[S])) {
            ++S;
            continue;
        }
        // Grow the line from S until it runs past the right edge or meets a line end.
        QString APiece;
        size_t E = S;
        bool bOver = false;
        while (E < N && !IsLineBreakUnit(AUnits[E])) {
            APiece += AUnits[E];
            // The whole piece is measured again after each added unit, in its ABC form, so the
            // width is that of the text as it will be drawn.
            if (AXLeft + AWidth(EditText_EditTextToABC(APiece)) > ARight) {
                bOver = true;
                break;
            }
            ++E;
        }
        // The line ended before the edge, at a break or at the end of the text; the next pass
        // steps over the break.
        if (!bOver) {
            S = E;
            continue;
        }
        // Units S .. E-1 fitted. Not even one: the rest stays as it is.
        const size_t AFitted = E - S;
        // A first unit that is too wide cannot be split, and going on would repeat the same
        // position for ever. Breaks found earlier are still applied.
        if (AFitted == 0) break;
        // Keeps one unit fewer than fitted, but at least one, so S always advances.
        const size_t AKeep = std::max<size_t>(AFitted - 1, 1);
        bBreakAfter[S + AKeep - 1] = true;
        S += AKeep;
    }
    // Units are joined unchanged, so text that needed no break comes back equal to the input; the
    // dialog's AutoLineBreak relies on this.
    QString R;
    for (size_t i = 0; i < N; ++i) {
        R += AUnits[i];
        if (bBreakAfter[i]) R += QStringLiteral("\\n");
    }
    return R;
}

// ---- The dialog ------------------------------------------------------------------------------------

namespace {

// Both colours are written with the opaque alpha byte first; the frame around the preview text
// replaces it by 96.
constexpr TGPColor cGrey = 0xFF808080u;
constexpr TGPColor cRed = 0xFFFF0000u;

QStringList HelpLines()
{
    return {u"“标准文字”编辑窗口帮助"_qs, QString(37, u'-'), QString(), u"标准文字的特点是："_qs,
        u"(1) 只能是单行的，无法自动折行。但也可使用\\n来强制换行。"_qs,
        u"(2) 永远跟音符在一起混合排版(仿佛是一种特殊的音符)，占用排版空间。"_qs,
        u"(3) 通过使用ABC代码，可以夹杂调号拍号等。"_qs,
        u"(4) 典型的用途是谱字混排，比如“此处省略间奏”，或者在乐谱末尾加注。"_qs,
        u"(5) 标准模式下按F5即可添加标准文字。双击标准文字即可编辑。"_qs, QString(), u"注意："_qs,
        u"(1) 如果想让文字出现在音符的上方(或者下方)，应当使用特殊文字。"_qs,
        u"(2) 如果有大段文字并且希望能够自动折行，尽量使用文本框。"_qs, QString(), u"本窗口相关快捷键："_qs,
        u"(1) F1-->如果超宽自动插入换行符\\n"_qs, u"(2) F2-->人工插入换行符\\n"_qs, u"(3) F3-->删除所有换行符\\n"_qs,
        u"(4) F4-->示范填写(弹出菜单)"_qs, u"(5) F5-->粘贴文字(允许多行)"_qs, u"(6) F8-->自动更正"_qs};
}

} // namespace

TNbx4FormEditText::TNbx4FormEditText(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditText"));
    setWindowTitle(QStringLiteral("标准文字"));
    // The controls are placed by coordinates, with no layout, so they depend on this fixed size.
    // The button row ends at 472 + 80 = 552, flush with the right edge of both group boxes.
    setFixedSize(560, 330);

    gbText = new QGroupBox(QStringLiteral("文字"), this);
    gbText->setObjectName(QStringLiteral("gbText"));
    gbText->setGeometry(8, 8, 544, 60);
    btnedText = new QLineEdit(gbText);
    btnedText->setObjectName(QStringLiteral("btnedText"));
    btnedText->setGeometry(8, 24, 528, 26);
    actDropSamples = btnedText->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    actDropSamples->setObjectName(QStringLiteral("actDropSamples"));

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 74, 544, 208);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 528, 180);
    imgPreview->SizePictureToControl();

    const auto AddButton = [this](const char *AName, const QString &ACaption) {
        auto *AButton = new QPushButton(ACaption, this);
        AButton->setObjectName(QString::fromLatin1(AName));
        // Keeps Enter in the text field from pressing one of these buttons in place of OK.
        AButton->setAutoDefault(false);
        return AButton;
    };
    btnPreview = AddButton("btnPreview", QStringLiteral("预览"));
    btnSamples = AddButton("btnSamples", QStringLiteral("示范填写"));
    btnHelp = AddButton("btnHelp", QStringLiteral("帮助"));
    btnSamples->setGeometry(8, 292, 80, 28);
    btnHelp->setGeometry(94, 292, 70, 28);
    btnPreview->setGeometry(222, 292, 70, 28);
    btnRemove->show();
    btnRemove->setGeometry(298, 292, 80, 28);
    btnOK->setGeometry(384, 292, 80, 28);
    btnCancel->setGeometry(472, 292, 80, 28);

    // Has to come after btnedText is created, because the menu is attached to that edit.
    CreateSampleMenu();

    // Qt sends textChanged for setText as well as for typing, so commands that alter the text need
    // no redraw of their own.
    connect(btnedText, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(actDropSamples, &QAction::triggered, this, [this] { RunGuarded([this] { PopupSamples(); }); });
    connect(btnSamples, &QPushButton::clicked, this, [this] { RunGuarded([this] { PopupSamples(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowHelp(); }); });
}

void TNbx4FormEditText::CreateSampleMenu()
{
    pmSamples = new QMenu(this);
    pmSamples->setObjectName(QStringLiteral("pmSamples"));
    const auto Add = [this](const QString &ACaption, std::function<void()> AHandler) {
        QAction *AItem = pmSamples->addAction(ACaption);
        // The handler is captured by value, as the parameter is gone by the time the item is
        // chosen.
        connect(AItem, &QAction::triggered, this, [this, AHandler] { RunGuarded(AHandler); });
        return AItem;
    };
    // The whole text becomes a sample.
    const auto SetText = [this](const QString &AText) { return [this, AText] { btnedText->setText(AText); }; };
    // Unlike SetText, this leaves the rest of the text standing and puts the sample in at the
    // cursor.
    const auto Insert = [this](const QString &AText) {
        return [this, AText] { TRkMyUtilsVCL::Edit_InsertText(btnedText, AText); };
    };
    Add(u"(间奏略)"_qs, SetText(u"(间奏略)"_qs));
    Add(u"省略号……"_qs, SetText(u"……"_qs));
    Add(u"制谱：XXX"_qs, SetText(u"制谱：XXX"_qs));
    Add(u"本谱使用Numbrix软件制作"_qs, SetText(u"本谱用Numbrix软件制作"_qs));
    Add(u"三、长音练习 ({1=bE})"_qs, SetText(u"三、长音练习 ({1=bE})"_qs));
    Add(u"此曲筒音作{5d}，以{4/4}拍为主"_qs, SetText(u"此曲筒音作{5d}，以{4/4}拍为主"_qs));
    pmSamples->addSeparator();
    // In these samples \n is the two-character code, not a real line end, which a one-line edit
    // could not hold.
    Add(u"多行文字-左对齐"_qs, SetText(u"第一行\\n还有第二行\\n哈哈还有第三行"_qs));
    // The braces make the whole sample one unit for SplitUnits, so the automatic wrapping does not
    // break inside it.
    Add(u"多行文字-右对齐"_qs, SetText(u"{第一行\\n还有第二行\\n哈哈还有第三行}"_qs));
    pmSamples->addSeparator();
    // The keys are the dialog's own (FormKeyDown); the menu only shows them.
    Add(u"超宽折行(自动插入换行符\\n)\tF1"_qs, [this] { AutoLineBreak(); });
    Add(u"在光标处插入换行符\\n\tF2"_qs, [this] { InsertLineBreak(); });
    Add(u"删除所有换行符\\n\tF3"_qs, [this] { DeleteLineBreaks(); });
    Add(u"粘贴文字(允许多行)\tF5"_qs, [this] { PasteMultiLine(); });
    pmSamples->addSeparator();
    // A disabled item that serves as a heading for the insertions below it.
    pmSamples->addAction(u"在光标处插入："_qs)->setEnabled(false);
    Add(u"-->全角空格"_qs, Insert(QString(QChar(0x3000))));
    Add(u"-->音符"_qs, Insert(u"{6d}"_qs));
    Add(u"-->调号"_qs, Insert(u"{1=bE}"_qs));
    Add(u"-->拍号"_qs, Insert(u"{2/4}"_qs));
    Add(u"-->调号拍号"_qs, Insert(u"{1=F,3/4}"_qs));
    Add(u"-->间隔"_qs, Insert(u"{Gap:5.0}"_qs));
    Add(u"-->长休止"_qs, Insert(u"{ims:0,25.0,4}"_qs));
    Add(u"-->自由休止"_qs, Insert(u"{ims:1,25.0,0}"_qs));
    pmSamples->addSeparator();
    Add(u"自动更正…\tF8"_qs, [this] { DetectABCTextNow(); });
    TRkMyUtilsVCL::SetPopupMenu(btnedText, pmSamples);
}

void TNbx4FormEditText::SetHMIFromInfo(const TrecNbx4FormInfo_EditText &AInfo)
{
    // The preview context is stored before the text is set, since setting the text can already
    // trigger a redraw that uses it.
    FX_Left = AInfo.ForPreview_X_Left;
    FABCText_Left = AInfo.ForPreview_ABCText_Left;
    FFirstSymbolRefPt = AInfo.ForPreview_FirstSymbolRefPt;
    SetCaptionByEditType(QStringLiteral("插入标准文字"), QStringLiteral("修改标准文字"), QStringLiteral("删除标准文字"));
    TRkMyUtilsVCL::ButtonedEdit_SetText(btnedText, EditText_ABCToEditText(AInfo.Text_ABC));
    // Needed even though textChanged redraws: that signal stays silent when the new text equals
    // the old, as with an empty text in a new dialog.
    RefreshPreview();
}

void TNbx4FormEditText::GetInfoFromHMI(TrecNbx4FormInfo_EditText &AInfo) const
{
    // Writes the edit kind and the text only; the ForPreview fields keep what the caller put
    // there.
    AInfo.EditType = EditType();
    AInfo.Text_ABC = EditText_EditTextToABC(btnedText->text());
}

void TNbx4FormEditText::AutoLineBreak()
{
    const TrecNbx4DocOptionsParam_Paper &APaper = Nbx4Globals().DocOptions.Param_Paper;
    const QString AText = btnedText->text();
    // The line starts where the text will stand (FX_Left), not at the margin, so the room is what
    // is left up to the layout's right edge.
    const QString ANew = EditText_AutoLineBreak(AText, FX_Left, APaper.GetLayoutRight(), TextWidth);
    // Setting equal text would still move the cursor to the end and clear the undo history.
    if (ANew != AText) btnedText->setText(ANew);
}

void TNbx4FormEditText::InsertLineBreak()
{
    TRkMyUtilsVCL::Edit_InsertText(btnedText, QStringLiteral("\\n"));
}

void TNbx4FormEditText::DeleteLineBreaks()
{
    QString AText = btnedText->text();
    AText.remove(QStringLiteral("\\n"));
    btnedText->setText(AText);
}

// Replaces the entire text with the clipboard's, each line end turned into the \n code. The
// converted text is put back on the clipboard and pasted from there, so the clipboard holds that
// form afterwards. An empty clipboard text changes nothing.
void TNbx4FormEditText::PasteMultiLine()
{
    QClipboard *AClipboard = QApplication::clipboard();
    QString AText = AClipboard->text();
    if (AText.isEmpty()) return;
    // The pair has to go first: otherwise a CR LF would turn into two breaks.
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    AText.replace(u'\r', QStringLiteral("\\n"));
    AText.replace(u'\n', QStringLiteral("\\n"));
    AClipboard->setText(AText);
    // Pasting over a full selection can be undone in the edit, while setText would drop the undo
    // history.
    btnedText->selectAll();
    btnedText->paste();
}

void TNbx4FormEditText::DetectABCTextNow()
{
    TrecNbx5FormInfo_DetectABCText AInfo;
    AInfo.SetToDefault();
    // Hands over the text as the edit shows it, with plain blanks and quotation marks. If the
    // dialog is not accepted, the return below leaves the edit as it was.
    AInfo.ABCText_Old = btnedText->text();
    if (!ExecuteDetectABCText(AInfo)) return;
    TRkMyUtilsVCL::ButtonedEdit_SetText(btnedText, AInfo.ABCText_New);
    RefreshPreview();
}

void TNbx4FormEditText::PopupSamples()
{
    // Opens at the lower left corner of the edit; popup returns at once and the chosen item's
    // handler runs later.
    pmSamples->popup(btnedText->mapToGlobal(QPoint(0, btnedText->height())));
}

void TNbx4FormEditText::ShowHelp()
{
    TRkMyUtilsWindows::MyShowMessage(HelpLines().join(QStringLiteral("\r\n")));
}

// Draws the paper's width scaled to the picture: dashed lines at the layout's edges, the text at
// its real horizontal place, a thin frame around it and whatever precedes it on the line. The text
// is drawn twice, first only to measure it and then at the position worked out from that.
void TNbx4FormEditText::RefreshPreview()
{
    // Cleared before anything can return early, so no rectangle of an earlier text is left when
    // nothing is drawn.
    FPreviewTextRect = QRect();
    imgPreview->SizePictureToControl();
    imgPreview->update();
    const TrecNbx4DocOptionsParam_Paper APaper = Nbx4Globals().DocOptions.Param_Paper;
    // The width is the divisor of the scale below.
    if (APaper.Width <= 0.0f) return;
    QImage &APicture = imgPreview->Picture();
    const float Wmm = Preview_Pixel2mm(APicture, APicture.width());
    const float Hmm = Preview_Pixel2mm(APicture, APicture.height());
    // The paper's whole width spans the picture: from here on, millimetres of the paper.
    const float q = Wmm / APaper.Width;
    // The picture's height in paper millimetres. A picture 140 mm wide for a 210 mm paper gives q
    // = 2/3, and a height of 48 mm then counts as 72.
    const float H = Hmm / q;
    QPainter APainter(&APicture);
    // Dots per metre times 0.0254 are dots per inch: 3780 gives about 96.
    const IGPGraphics G = std::make_shared<TGPGraphics>(
        &APainter, APicture.dotsPerMeterX() * 0.0254f, APicture.dotsPerMeterY() * 0.0254f);
    {
        // The enclosing block ends the guard before the graphics object and the painter are
        // destroyed.
        const TNbx4CurrGraphicsGuard AGuard(G, true);
        G->ScaleTransform(q, q);
        const TGPColor AMarginColor = cGrey;
        // Dividing 200 by q cancels the scaling, so the lines are 200 mm long in the picture for
        // any paper width; what exceeds the picture is cut off.
        for (const float X : {APaper.GetLayoutLeft(), APaper.GetLayoutRight()})
            TRkGDIPlusDrawing::DrawDashedLine(G.get(), TGPPointF {X, 0.0f}, TGPPointF {X, 200.0f / q}, AMarginColor);

        // The text with its bounds' left-top at its x, centred vertically.
        TrecNbx4PreviewMelody AText;
        AText.VoiceABCText = u'"' + EditText_EditTextToABC(btnedText->text()) + u'"';
        TGPRectF AMeasured;
        if (DrawABCText_AtWorldRefPt(G.get(), AText, TGPPointF {0.0f, 0.0f}, true, AMeasured)
            && !AMeasured.IsEmptyArea()) {
            // Subtracting the measured origin moves the bounds, not the reference point, to the
            // wanted place. With bounds at (-1, -3), height 5, FX_Left 20 and H 72, the reference
            // point is (21, 36.5), so the frame starts at x = 20 and y = 33.5, leaving 33.5 above
            // and below.
            const TGPPointF ARefPt {FX_Left - AMeasured.X, (H - AMeasured.Height) / 2 - AMeasured.Y};
            TGPRectF ARect;
            DrawABCText_AtWorldRefPt(G.get(), AText, ARefPt, false, ARect);
            TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G.get(), ARect, GPColor_WithAlpha(cRed, 96));
            // Converted while the scale is in force, so the rectangle comes out in picture pixels.
            FPreviewTextRect = TRkGDIPlusTransform::WorldToDevice_Rect_VCL(G.get(), ARect);
            // What stands left of it on its line, on the same reference line.
            if (!FABCText_Left.isEmpty()) {
                TrecNbx4PreviewMelody ALeft;
                // Used without added quotation marks, so it has to be complete ABC code already.
                // It takes its own x from the caller but shares the text's y, and it is drawn only
                // when the text itself has an area.
                ALeft.VoiceABCText = FABCText_Left;
                TGPRectF ALeftRect;
                DrawABCText_AtWorldRefPt(G.get(), ALeft, TGPPointF {FFirstSymbolRefPt.X, ARefPt.Y}, false, ALeftRect);
            }
        }
    }
}

// Returns true for a key it has handled; the rest goes to the base class.
bool TNbx4FormEditText::FormKeyDown(QKeyEvent *AKey)
{
    // Other modifier bits, such as the one for the keypad, are masked out so that they do not
    // defeat the comparisons below.
    const Qt::KeyboardModifiers AMods = AKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AKey->key() == Qt::Key_F1 && AMods == Qt::ShiftModifier) {
        ShowHelp();
        return true;
    }
    // The plain function keys work only with no modifier held, so combinations such as Ctrl+F5
    // reach the base class.
    if (AMods == Qt::NoModifier) {
        switch (AKey->key()) {
        case Qt::Key_F1:
            AutoLineBreak();
            return true;
        case Qt::Key_F2:
            InsertLineBreak();
            return true;
        case Qt::Key_F3:
            DeleteLineBreaks();
            return true;
        case Qt::Key_F4:
            PopupSamples();
            return true;
        case Qt::Key_F5:
            PasteMultiLine();
            return true;
        case Qt::Key_F8:
            DetectABCTextNow();
            return true;
        default:
            break;
        }
    }
    return TNbx4FormModal::FormKeyDown(AKey);
}

bool ExecuteEditText(TrecNbx4FormInfo_EditText &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditText>(AInfo);
}
