/*
 * Edits a text box that stands on a page and shows it twice while it changes: at its place on the
 * paper, and alone and enlarged. The record fills the controls, and GetInfoFromHMI is the one way
 * back from controls to record. CreateSymbol uses that same way, so the previews and the alignment
 * commands work on the values that OK would store. Line breaks and blanks are kept as escapes in
 * the stored text and as plain characters in the edit box, with two functions converting between
 * the forms. Symbols are built and measured while a TNbx4CurrGraphicsGuard holds a graphics as the
 * current one.
 */
#include "Nbx4.Form.EditMemo.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.HeldText.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.EditAttachText.h"
#include "Nbx4.Form.EditTextFonts.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <limits>
#include <tuple>

// ---- The record and the text forms -----------------------------------------------------------------

void TrecNbx4FormInfo_EditMemo::SetToDefault()
{
    EditType = setAdd;
    Value.SetToDefaultForMemo();
}

// Turns typed text into the stored one-line form: "a b", a line break and "c" become a\sb\nc. The
// cut comes last because the limit counts the escaped characters, not the typed ones.
QString Memo_EditTextToABC(const QString &AText)
{
    QString R = AText;
    R.replace(u' ', QStringLiteral("\\s"));
    // The pair CR LF has to go before the single characters; otherwise one Windows line break
    // would be stored as two.
    R.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    R.replace(u'\r', QStringLiteral("\\n"));
    R.replace(u'\n', QStringLiteral("\\n"));
    return Nbx4CutEscapedText(R, TrecNbx4SymbolMemoPrivateOptions::MaxTextLength, false);
}

// The way back for the edit box. The blanks are restored here by hand, and the remaining escapes
// are left to ABC_Text_Unescape.
QString Memo_ABCToEditText(const QString &AText_ABC)
{
    QString R = AText_ABC;
    R.replace(QStringLiteral("\\s"), QStringLiteral(" "));
    return ABC_Text_Unescape(R);
}

// Gives the left or top edge, measured from the paper's corner, that puts a box of ASize at the
// chosen place. AIndex is the item's position in rdgHorzAlign or rdgVertAlign, so the cases must
// follow the order of those items. With a right layout edge at 200 and a box 60 wide, item 2 gives
// 140.
float Memo_GetAdjustedOffset(bool bHorz, int32_t AIndex, const TGPSizeF &ASize, const TrecNbx4DocOptionsParam_Paper &APaper)
{
    if (bHorz) {
        switch (AIndex) {
        case 1: return APaper.GetLayoutCenter().X - ASize.Width / 2;
        case 2: return APaper.GetLayoutRight() - ASize.Width;
        default: return APaper.GetLayoutLeft();
        }
    }
    // Items 0 and 4 leave the layout area: the header item starts the box halfway down the top
    // margin, and the footer item ends it halfway down the bottom margin. With a layout bottom at
    // 277, a bottom margin of 20 and a height of 10, item 4 gives 277 + 10 - 10 = 277. Item 1 is
    // the default case and starts at the top margin.
    switch (AIndex) {
    case 0: return APaper.MarginTop / 2;
    case 2: return APaper.GetLayoutCenter().Y - ASize.Height / 2;
    case 3: return APaper.GetLayoutBottom() - ASize.Height;
    case 4: return APaper.GetLayoutBottom() + APaper.MarginBottom / 2 - ASize.Height;
    default: return APaper.MarginTop;
    }
}

// ---- The dialog ------------------------------------------------------------------------------------

namespace {

// Stands for "no bound" at the up/down buttons. The offsets use it in both directions, so a box
// may be stepped to a negative position; the width uses it only upwards and stops at 0.
constexpr float cNoLimit = std::numeric_limits<float>::max();
// Handed over as the fallback when the width is read from its edit, where the offsets use 0.
constexpr float cDefaultWidth = 170.0f;
constexpr TGPColor cPreviewGrey = 0xFF808080u;
constexpr TGPColor cCornerMark = 0xFFD3D3D3u;
constexpr TGPColor cBlack = 0xFF000000u;
constexpr TGPColor cRed = 0xFFFF0000u;

// Reads the page's foreground colour from the global options at each call, so a changed option
// takes effect without any cached value to renew.
TGPColor AutoColor()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

TNbx4FormEditMemo::TNbx4FormEditMemo(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditMemo"));
    setWindowTitle(QStringLiteral("修改文本框"));
    setFixedSize(800, 560);

    const auto AddLabel = &TNbx4HMICommon::AddLabel;
    const auto AddEdit = &TNbx4HMICommon::AddEdit;
    // Makes the up/down button for an edit and puts it 2 pixels to its right, so the edit must
    // have its geometry before this is called. The step and the bounds travel with the button,
    // which lets the single handler StepField serve all three fields.
    const auto AddUpDown = [this](QLineEdit *AEdit, float ADelta, float AMin, float AMax) {
        auto *AUpDown = new TNbx4UpDown(AEdit, ADelta, 1, AMin, AMax, AEdit->parentWidget());
        AUpDown->setGeometry(AEdit->x() + AEdit->width() + 2, AEdit->y(), 18, AEdit->height());
        connect(AUpDown, &TNbx4UpDown::Click, this,
            [this, AUpDown](TNbx4UDBtnType AButton) { RunGuarded([this, AUpDown, AButton] { StepField(AUpDown, AButton); }); });
        return AUpDown;
    };

    gbText = new QGroupBox(QStringLiteral("文字"), this);
    gbText->setObjectName(QStringLiteral("gbText"));
    gbText->setGeometry(8, 8, 380, 200);
    memRealText = new HeldText::TMemo(gbText);
    memRealText->setObjectName(QStringLiteral("memRealText"));
    memRealText->setGeometry(8, 20, 364, 172);

    AddLabel(this, QStringLiteral("页："), 8, 216, 40);
    sedPageIndex = new QSpinBox(this);
    sedPageIndex->setObjectName(QStringLiteral("sedPageIndex"));
    sedPageIndex->setRange(1, 99);
    sedPageIndex->setGeometry(80, 216, 70, 24);
    // The page is shown but cannot be changed here; GetInfoFromHMI still reads it back from this
    // box.
    sedPageIndex->setEnabled(false);
    AddLabel(this, QStringLiteral("偏移X:"), 8, 246, 70);
    ledOffsetX = AddEdit(this, "ledOffsetX", 80, 246, 70);
    udOffsetX = AddUpDown(ledOffsetX, 0.5f, -cNoLimit, cNoLimit);
    AddLabel(this, QStringLiteral("偏移Y:"), 8, 276, 70);
    ledOffsetY = AddEdit(this, "ledOffsetY", 80, 276, 70);
    udOffsetY = AddUpDown(ledOffsetY, 0.5f, -cNoLimit, cNoLimit);
    AddLabel(this, QStringLiteral("最大宽度:"), 8, 306, 70);
    ledLayoutWidth = AddEdit(this, "ledLayoutWidth", 80, 306, 70);
    udLayoutWidth = AddUpDown(ledLayoutWidth, 0.5f, 0.0f, cNoLimit);
    cbWithFrame = new QCheckBox(QStringLiteral("绘制边框"), this);
    cbWithFrame->setObjectName(QStringLiteral("cbWithFrame"));
    cbWithFrame->setGeometry(8, 336, 100, 24);

    rdgAlign = new TRkRadioGroup(QStringLiteral("内部对齐"), this);
    rdgAlign->setObjectName(QStringLiteral("rdgAlign"));
    rdgAlign->SetItems({u"左"_qs, u"中"_qs, u"右"_qs});
    rdgAlign->SetColumns(3);
    rdgAlign->setGeometry(176, 216, 212, 52);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgAlign, 0);
    AddLabel(this, QStringLiteral("字体："), 176, 276, 50);
    cbbFontUsage = new QComboBox(this);
    cbbFontUsage->setObjectName(QStringLiteral("cbbFontUsage"));
    cbbFontUsage->setGeometry(226, 276, 162, 24);
    // A row and its usage are converted into each other by adding or subtracting 1, in
    // SetHMIFromInfo and GetInfoFromHMI. The list therefore has to stay in enum order and without
    // gaps.
    for (int32_t U = fuDefault; U <= fuWaterMark; ++U) cbbFontUsage->addItem(Nbx4FontUsageDisplayName(TNbx4FontUsage(U)));
    cbbFontUsage->setCurrentIndex(0);
    lblColor = AddLabel(this, QStringLiteral("颜色："), 176, 306, 50);
    ColorBox = new TNbx4ColorBox(AutoColor(), this);
    ColorBox->setGeometry(226, 306, 162, 24);

    gbAdjustPos = new QGroupBox(QStringLiteral("调整位置"), this);
    gbAdjustPos->setObjectName(QStringLiteral("gbAdjustPos"));
    gbAdjustPos->setGeometry(8, 366, 380, 150);
    rdgHorzAlign = new TRkRadioGroup(QStringLiteral("水平对齐"), gbAdjustPos);
    rdgHorzAlign->setObjectName(QStringLiteral("rdgHorzAlign"));
    rdgHorzAlign->SetItems({u"左"_qs, u"中"_qs, u"右"_qs});
    rdgHorzAlign->setGeometry(8, 20, 150, 124);
    rdgVertAlign = new TRkRadioGroup(QStringLiteral("垂直对齐"), gbAdjustPos);
    rdgVertAlign->setObjectName(QStringLiteral("rdgVertAlign"));
    rdgVertAlign->SetItems({u"页眉"_qs, u"上"_qs, u"中"_qs, u"下"_qs, u"页脚"_qs});
    rdgVertAlign->setGeometry(166, 20, 206, 124);

    auto *gbPagePreview = new QGroupBox(QStringLiteral("预览(页面)"), this);
    gbPagePreview->setGeometry(396, 8, 396, 330);
    imgPagePreview = new TRkImage(gbPagePreview);
    imgPagePreview->setObjectName(QStringLiteral("imgPagePreview"));
    imgPagePreview->setGeometry(8, 20, 380, 302);
    imgPagePreview->SizePictureToControl();
    auto *gbTextPreview = new QGroupBox(QStringLiteral("预览(文字)"), this);
    gbTextPreview->setGeometry(396, 344, 396, 164);
    imgTextPreview = new TRkImage(gbTextPreview);
    imgTextPreview->setObjectName(QStringLiteral("imgTextPreview"));
    imgTextPreview->setGeometry(8, 20, 380, 136);
    imgTextPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(420, 522, 80, 28);
    btnRemove->show();
    btnRemove->setGeometry(520, 522, 80, 28);
    btnOK->setGeometry(616, 522, 80, 28);
    btnCancel->setGeometry(708, 522, 80, 28);

    // One slot for every input that changes the look of the box. It reads all controls afresh, so
    // it doesn't matter which of them sent the signal.
    const auto Preview = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(memRealText, &QPlainTextEdit::textChanged, this, Preview);
    for (QLineEdit *AEdit : {ledOffsetX, ledOffsetY, ledLayoutWidth}) connect(AEdit, &QLineEdit::textChanged, this, Preview);
    connect(cbWithFrame, &QCheckBox::toggled, this, Preview);
    connect(rdgAlign, &TRkRadioGroup::Click, this, Preview);
    connect(cbbFontUsage, &QComboBox::currentIndexChanged, this, Preview);
    connect(ColorBox, &QComboBox::currentIndexChanged, this, Preview);
    connect(btnPreview, &QPushButton::clicked, this, Preview);
    // Every click places the box, also on the item chosen last: the groups keep no selection.
    connect(rdgHorzAlign, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            // The index is taken before the selection is cleared, because clearing would lose it.
            // A click signal that arrives with nothing selected ends at the test for a negative
            // index, so clearing the group cannot place the box a second time.
            const int32_t AIndex = rdgHorzAlign->GetItemIndex();
            if (AIndex < 0) return;
            TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgHorzAlign, -1);
            AdjustHorzPos(AIndex);
        });
    });
    connect(rdgVertAlign, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            const int32_t AIndex = rdgVertAlign->GetItemIndex();
            if (AIndex < 0) return;
            // Cleared before the move, as in the horizontal group, so the same item can be chosen
            // again after the text or the offsets have changed.
            TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgVertAlign, -1);
            AdjustVertPos(AIndex);
        });
    });
}

// Fills all controls from the record and draws once more at the end, when they agree with each
// other. Pages count from 0 in the record and from 1 in the box, so page index 0 shows as 1.
void TNbx4FormEditMemo::SetHMIFromInfo(const TrecNbx4FormInfo_EditMemo &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加文本框"), QStringLiteral("修改文本框"), QStringLiteral("删除文本框"));
    ColorBox->FollowDisplayMode(lblColor);
    const TrecNbx4SymbolMemoPrivateOptions &O = AInfo.Value.Memo.PrivateOptions;
    HeldText::SetMemoText(memRealText, Memo_ABCToEditText(O.ABCText));
    TRkMyUtilsVCL::SpinEdit_SetValue(sedPageIndex, AInfo.Value.Header.Location.PageIndex + 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetX, AInfo.Value.Header.Location.PosAtPage.X, 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetY, AInfo.Value.Header.Location.PosAtPage.Y, 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledLayoutWidth, O.LayoutWidth, 1);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbWithFrame, O.bWithFrame);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgAlign, int32_t(O.Align));
    // Usage 3 selects row 2. A usage outside the list, such as 0 with its row -1, falls back to
    // row 0 and is read back as usage 1.
    const int32_t AUsage = int32_t(O.FontUsage) - 1;
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbFontUsage, AUsage >= 0 && AUsage < cbbFontUsage->count() ? AUsage : 0);
    ColorBox->SetColorValue(O.Color, O.bAutoColor);
    RefreshPreview();
}

// Builds a fresh default memo item and overwrites what the controls cover, then replaces the whole
// value. Anything in the item that has no control here thus gets its memo default, not what AInfo
// held before.
void TNbx4FormEditMemo::GetInfoFromHMI(TrecNbx4FormInfo_EditMemo &AInfo) const
{
    AInfo.EditType = EditType();
    TrecNbx4SectionItem_Page AItem;
    AItem.SetToDefaultForMemo();
    AItem.Header.Location.PageIndex = sedPageIndex->value() - 1;
    AItem.Header.Location.PosAtPage.X = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetX, 0.0f);
    AItem.Header.Location.PosAtPage.Y = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetY, 0.0f);
    TrecNbx4SymbolMemoPrivateOptions &O = AItem.Memo.PrivateOptions;
    // The text is escaped and cut here, so the previews also show an overlong text in its
    // shortened form.
    O.SetABCText(Memo_EditTextToABC(HeldText::MemoText(memRealText)));
    O.LayoutWidth = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledLayoutWidth, cDefaultWidth);
    O.bWithFrame = cbWithFrame->isChecked();
    // A group without a selection reports -1, which the clamp turns into 0, the left alignment.
    O.Align = TNbx4TextAlignType(std::clamp(rdgAlign->GetItemIndex(), 0, 2));
    O.FontUsage = TNbx4FontUsage(cbbFontUsage->currentIndex() + 1);
    // "Auto", and a colour the box does not list, store the automatic colour.
    O.bAutoColor = ColorBox->IsAutoColor();
    // A colour is stored in the automatic case too: the page's foreground colour at the time of
    // reading.
    O.Color = O.bAutoColor ? AutoColor() : ColorBox->SelectedColor();
    AInfo.Value = AItem;
}

// The fields that must hold valid numbers before OK or a step of an up/down button is accepted. A
// new numeric edit has to be added here to be checked; the page number is a spin box and needs no
// entry.
std::vector<QLineEdit *> TNbx4FormEditMemo::NumericEdits() const
{
    return {ledLayoutWidth, ledOffsetX, ledOffsetY};
}

// Refuses blank text and invalid numbers, both with the same message. Overlong text only brings a
// warning and is still accepted; the cut itself happens in Memo_EditTextToABC.
bool TNbx4FormEditMemo::Check()
{
    if (ABC_Text_IsBlank(memRealText->toPlainText()) || !TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits())) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
        return false;
    }
    // The escaped text before its cut: blanks and line breaks count two characters each.
    QString AEscaped = HeldText::MemoText(memRealText);
    // This has to count as Memo_EditTextToABC does, or the warning and the cut would disagree. "a
    // b", a line break and "c" are 5 typed characters but count as 7.
    AEscaped.replace(u' ', QStringLiteral("\\s"));
    AEscaped = ABC_Text_LineBreaksToEscapes(AEscaped);
    const int32_t AMax = TrecNbx4SymbolMemoPrivateOptions::MaxTextLength;
    if (AEscaped.size() > AMax)
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("文字字数过多，超过了%1字(目前是%2字)，将被截断。")
                .arg(AMax)
                .arg(AEscaped.size()));
    return true;
}

// Moves one field by its button's step. An invalid number in any of the three fields stops it,
// even if the stepped field itself is fine.
void TNbx4FormEditMemo::StepField(TNbx4UpDown *AUpDown, TNbx4UDBtnType AButton)
{
    // The numbers are checked first, without a message.
    if (!TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits())) return;
    TRkMyUtilsVCL::LabeledEdit_AdjustValue(AUpDown->Associate(), AUpDown->Delta(), AButton == btPrev,
        AUpDown->MinValue(), AUpDown->MaxValue(), AUpDown->FracDigitCount());
    RefreshPreview();
}

// Builds the symbol from the current controls and hands its ownership to the caller; blank text
// gives null, which callers must test for. Both callers set a current graphics before the call,
// and a new caller should do the same.
std::unique_ptr<TNbx4Symbol> TNbx4FormEditMemo::CreateSymbol() const
{
    if (ABC_Text_IsBlank(memRealText->toPlainText())) return nullptr;
    TrecNbx4FormInfo_EditMemo AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    auto ASymbol = std::make_unique<TNbx4SymbolMemo>(AInfo.Value.Memo);
    ASymbol->Update(true);
    ASymbol->SetPos(AInfo.Value.Header.Location.PosAtPage);
    return ASymbol;
}

void TNbx4FormEditMemo::AdjustHorzPos(int32_t AIndex)
{
    AdjustPos(true, AIndex);
}

void TNbx4FormEditMemo::AdjustVertPos(int32_t AIndex)
{
    AdjustPos(false, AIndex);
}

// Places the box along one axis and leaves the other offset alone. It needs the size of the
// laid-out text, not the maximum width from the edit, so it builds a symbol on a temporary
// graphics just to measure it. Blank text or empty bounds leave the offset as it was.
void TNbx4FormEditMemo::AdjustPos(bool bHorz, int32_t AIndex)
{
    TGPRectF ABounds;
    {
        const IGPGraphics AGraphics = std::make_shared<TGPGraphics>();
        const TNbx4CurrGraphicsGuard AGuard(AGraphics, true);
        const std::unique_ptr<TNbx4Symbol> ASymbol = CreateSymbol();
        if (!ASymbol) return;
        ABounds = ASymbol->Bounds();
    }
    if (ABounds.IsEmptyArea()) return;
    const float AOffset = Memo_GetAdjustedOffset(
        bHorz, AIndex, TGPSizeF {ABounds.Width, ABounds.Height}, Nbx4Globals().DocOptions.Param_Paper);
    TRkMyUtilsVCL::LabeledEdit_SetValue(bHorz ? ledOffsetX : ledOffsetY, AOffset, 1);
    RefreshPreview();
}

void TNbx4FormEditMemo::RefreshPreview()
{
    imgPagePreview->SizePictureToControl();
    imgPagePreview->update();
    imgTextPreview->SizePictureToControl();
    imgTextPreview->update();
    // Declared outside the block so that the symbol outlives the temporary graphics it was built
    // with. That graphics is released before DrawPagePreview makes its own one current.
    std::unique_ptr<TNbx4Symbol> ASymbol;
    {
        const IGPGraphics AGraphics = std::make_shared<TGPGraphics>();
        const TNbx4CurrGraphicsGuard AGuard(AGraphics, true);
        ASymbol = CreateSymbol();
    }
    // Called without a symbol too, because it then clears the page picture to grey and empties the
    // stored rectangles.
    DrawPagePreview(ASymbol.get());
    if (!ASymbol) return;
    ASymbol->SetColor(cBlack);
    DrawSymbolToImage(imgTextPreview, ASymbol.get(), true, 0.9f, true);
}

// Draws the paper, its layout corners and the box at its place, working in paper millimetres after
// the scaling. It changes the symbol's position while drawing and puts it back, but leaves its
// colour black.
void TNbx4FormEditMemo::DrawPagePreview(TNbx4Symbol *ASymbol)
{
    // Emptied before the early returns, so that the rectangles never keep values from an earlier
    // drawing when nothing is drawn now.
    FPaperRect = QRect();
    FFrameRect = QRect();
    QImage &APicture = imgPagePreview->Picture();
    APicture.fill(QColor::fromRgba(cPreviewGrey));
    if (!ASymbol) return;
    const TrecNbx4DocOptionsParam_Paper P = Nbx4Globals().DocOptions.Param_Paper;
    // The sizes are divisors in the scale below, so a paper without extent has to stop here.
    if (P.Width <= 0.0f || P.Height <= 0.0f) return;
    const TGPPointF ALocation = ASymbol->Pos();
    QPainter APainter(&APicture);
    // An inch is 0.0254 m, so this turns dots per metre into dots per inch: 3780 becomes about 96.
    const IGPGraphics G = std::make_shared<TGPGraphics>(
        &APainter, APicture.dotsPerMeterX() * 0.0254f, APicture.dotsPerMeterY() * 0.0254f);
    const TNbx4CurrGraphicsGuard AGuard(G, true);
    const float Wmm = Preview_Pixel2mm(APicture, APicture.width());
    const float Hmm = Preview_Pixel2mm(APicture, APicture.height());
    // The tighter direction decides, and 5 percent of it stays free. A visible area of 100 x 80 mm
    // and a paper of 210 x 297 mm give 0.95 * min(0.476, 0.269), about 0.256. The area then
    // measures about 391 x 313 paper millimetres, which puts the paper's corner at about (90.4,
    // 7.8).
    const float s = 0.95f * std::min(Wmm / P.Width, Hmm / P.Height);
    G->ScaleTransform(s, s);
    // The paper centred in the visible area; from here on, millimetres of the paper.
    const TGPPointF ALT {(Wmm / s - P.Width) / 2, (Hmm / s - P.Height) / 2};
    const TGPRectF APaper {ALT.X, ALT.Y, P.Width, P.Height};
    TRkGDIPlusDrawing::FillRect_WorldUnit(G.get(), APaper, 0xFFFFFFFFu);
    // Converted while the scaling is in force, so the rectangle is in device units of the picture
    // and not in paper millimetres.
    FPaperRect = TRkGDIPlusTransform::WorldToDevice_Rect_VCL(G.get(), APaper);
    // The corners of the layout area, each marked by two lines outwards over half the margins.
    const float L = ALT.X + P.GetLayoutLeft(), R = ALT.X + P.GetLayoutRight();
    const float T = ALT.Y + P.GetLayoutTop(), B = ALT.Y + P.GetLayoutBottom();
    for (const auto &[X, Y, DX, DY] : {std::tuple {L, T, -P.MarginLeft / 2, -P.MarginTop / 2},
             std::tuple {R, T, P.MarginRight / 2, -P.MarginTop / 2}, std::tuple {L, B, -P.MarginLeft / 2, P.MarginBottom / 2},
             std::tuple {R, B, P.MarginRight / 2, P.MarginBottom / 2}}) {
        TRkGDIPlusDrawing::DrawHairLine(G.get(), TGPPointF {X, Y}, TGPPointF {X, Y + DY}, cCornerMark);
        TRkGDIPlusDrawing::DrawHairLine(G.get(), TGPPointF {X, Y}, TGPPointF {X + DX, Y}, cCornerMark);
    }
    // The box at its place on the paper, framed.
    const TGPRectF ABounds = ASymbol->Bounds();
    // The bounds count from the symbol's own position, so the paper's corner, the location and the
    // bounds' origin are added up. Leaving out the last would misplace the frame whenever the
    // bounds don't start at 0.
    const TGPRectF AFrame {ALT.X + ALocation.X + ABounds.X, ALT.Y + ALocation.Y + ABounds.Y, ABounds.Width, ABounds.Height};
    TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G.get(), AFrame, GPColor_WithAlpha(cRed, 96));
    FFrameRect = TRkGDIPlusTransform::WorldToDevice_Rect_VCL(G.get(), AFrame);
    ASymbol->SetColor(cBlack);
    // Moves the symbol from paper coordinates to those of the picture, for this one drawing.
    ASymbol->SetPos(TGPPointF {ALT.X + ALocation.X, ALT.Y + ALocation.Y});
    DrawSymbol_NoAuxBackground(ASymbol, G.get(), 1.0f, 1.0f);
    // The caller goes on to use the same symbol for the text preview, so it gets its real position
    // back.
    ASymbol->SetPos(ALocation);
}

bool TNbx4FormEditMemo::FormKeyDown(QKeyEvent *AKey)
{
    // Keeps only the three modifiers that matter. Qt also reports a keypad modifier for the Enter
    // key of the number pad, which would make the comparison with plain Ctrl fail.
    const Qt::KeyboardModifiers AMods = AKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool bEnter = AKey->key() == Qt::Key_Return || AKey->key() == Qt::Key_Enter;
    // Ctrl must be the only modifier: Ctrl+Shift+Enter doesn't confirm and falls through to the
    // next test, which leaves it unhandled like plain Enter. Without that test these keys would
    // reach the base class handler.
    if (bEnter && AMods == Qt::ControlModifier) {
        btnOKClick();
        return true;
    }
    // Plain Enter belongs to the text.
    if (bEnter) return false;
    return TNbx4FormModal::FormKeyDown(AKey);
}

bool ExecuteEditMemo(TrecNbx4FormInfo_EditMemo &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditMemo>(AInfo);
}
