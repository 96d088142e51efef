/*
 * Edits a free text hung on a note, together with its font, place, scale, rotation, colour and
 * room. The free functions at the top convert between the text as typed and the escaped,
 * length-limited text that the record stores. The form fills its controls from a record, and each
 * redraw reads them back into a scratch record, so the preview goes through the same conversion as
 * the final answer. The two placement templates handle what a special text and an extension symbol
 * have in common, and the extension dialog uses them too. The host given to SetHost is needed
 * before filling, because the first preview already looks for it.
 */
#include "Nbx4.Form.EditAttachText.h"

#include "MyUtils.Format.h"
#include "MyUtils.Math.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.AttachExtend.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.DetectABCText.h"
#include "Nbx4.Form.EditTextFonts.h"
#include "Nbx4.Form.GetABCTextOfAttachText.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.SimpleBuffer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

// ---- The text forms --------------------------------------------------------------------------------

QString Nbx4CutEscapedText(const QString &AText, int32_t AMaxLength, bool bKeepGroups)
{
    // Lengths count UTF-16 units, so an escape such as \00044 uses up six. A text within the limit
    // is returned as it is, even with unbalanced braces.
    const int32_t N = int32_t(AText.size());
    if (N <= AMaxLength) return AText;
    // Walk the units (escape, surrogate pair, character); the cut may fall before any unit that
    // starts within the length, outside a group, or before the outermost group still open there.
    int32_t ACut = 0;
    // ADepth is the number of groups open at P. AOuterOpen is where the outermost of them starts
    // and means something only while ADepth is above 0.
    int32_t ADepth = 0;
    int32_t AOuterOpen = -1;
    int32_t P = 0;
    // With a limit of 5 and groups kept, ab{cd}e is cut to ab: the group opens at 2 and its
    // closing brace at 5 no longer fits. Without bKeepGroups the same text gives ab{cd.
    while (P <= AMaxLength && P < N) {
        const int32_t ACandidate = (bKeepGroups && ADepth > 0) ? AOuterOpen : P;
        // Recorded before the unit at P is looked at. A closing brace that does not fit still
        // lowers ADepth below, and by then the cut must already point in front of its group.
        ACut = ACandidate;
        int32_t ALength = 1;
        QChar AChar;
        int32_t ALast = -1;
        const QChar C = AText[P];
        // ALast is the escape's last unit, inclusive, hence the + 1. A readable escape is stepped
        // over whole, so a brace inside it is not counted. A backslash that starts no readable
        // escape counts as an ordinary character.
        if (C == u'\\' && ABC_Scan_ReadEscape(AText, TRkRange::Create2(P, N - 1), AChar, ALast))
            ALength = ALast - P + 1;
        else if (C.isHighSurrogate() && P + 1 < N && AText[P + 1].isLowSurrogate())
            ALength = 2;
        else if (C == u'{') {
            // Only a brace met at depth 0 sets the start. In a{b{c the cut falls back to 1, before
            // the outer brace, and not to the inner one.
            if (ADepth == 0) AOuterOpen = P;
            ++ADepth;
        } else if (C == u'}' && ADepth > 0)
            --ADepth;
        // A unit that would cross the limit is left out whole. With a limit of 2, one letter
        // followed by a surrogate pair keeps just the letter, as 1 + 2 is more than 2.
        if (P + ALength > AMaxLength) break;
        P += ALength;
        ACut = (bKeepGroups && ADepth > 0) ? AOuterOpen : P;
    }
    return AText.left(ACut);
}

// The order of the steps matters. Line breaks and commas grow when they are escaped, so the cut to
// the record's limit comes last and measures the text as it will be stored.
QString AttachText_EditTextToABC(const QString &AText)
{
    QString R = AttachText_LineBreaksToEscapes(AText);
    const QString AComma = QStringLiteral("\\00044");
    // A lone comma is handled before the split is asked. Otherwise, once the split yields more
    // than one part, all commas of the text are escaped, including those inside braces: a,b split
    // in two becomes a\00044b, eight units long.
    if (R == QStringLiteral(","))
        R = AComma;
    else if (ABC_Scan_SplitRange(R, TRkRange::Create(0, int32_t(R.size())), u',', true, true).size() > 1)
        R.replace(u',', AComma);
    // Groups are kept whole here, so a code in braces that does not fit is dropped from its
    // opening brace on and not stored half open.
    return Nbx4CutEscapedText(R, TrecNbx4SymbolAttachText::MaxTextLength, true);
}

// Undoes the comma escape alone: a\00044b is shown as a,b. Escapes made from line breaks stay
// visible in the field as codes.
QString AttachText_ABCToEditText(const QString &AText_ABC)
{
    QString R = AText_ABC;
    R.replace(QStringLiteral("\\00044"), QStringLiteral(","));
    return R;
}

// ---- The dialog ------------------------------------------------------------------------------------

namespace {

// These limits hold for the step buttons, the rotation's included, and for the arrows under the
// preview. GetPlacementFromHMI does not apply them to a typed number.
constexpr float cOffsetMin = -9999.9f;
constexpr float cOffsetMax = 9999.9f;
constexpr float cScaleMin = 0.1f;
constexpr float cScaleMax = 9999.9f;

QStringList HelpLines()
{
    return {u"“特殊文字”编辑窗口帮助"_qs, QString(37, u'-'),
        u"特殊文字的功能极为强大：可实现任意文字，任意字体，任意大小，任意颜色，多种变换."_qs, QString(),
        u"(1) 可实现任意文字，任意字体，任意大小，任意颜色，多种变换."_qs,
        u"(2) 通过使用ABC代码，还可实现音符、调号、拍号、倚音、和弦、小节序号、和弦标记等等."_qs,
        u"(3) 特殊文字在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."_qs, QString(),
        u"本窗口相关快捷键："_qs, u"(1) F1-->设置ABC代码"_qs, u"(2) F2-->自动更正ABC代码"_qs, QString(),
        u"在扩展模式下，点击某个特殊文字，使其高亮(变成蓝底白字)，然后可使用如下快捷:"_qs,
        u"(1) 上下左右方向键移动位置，加按Shift粗调."_qs, u"(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调."_qs,
        u"(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调."_qs, u"(4) Alt+上下方向键调整大小. 加按Shift粗调."_qs,
        u"(5) Alt+左右方向键旋转. 加按Shift粗调."_qs};
}

} // namespace

TGPColor TNbx4FormEditAttachText::AutoColor()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

// Connections come after the controls, since one redraw reads nearly all of them. The handlers
// call RefreshPreview as a virtual method, so in the derived extension dialog the same signals
// reach its own override.
TNbx4FormEditAttachText::TNbx4FormEditAttachText(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachText"));
    setWindowTitle(QStringLiteral("编辑特殊文字"));
    setFixedSize(780, 470);

    const auto AddLabel = &TNbx4HMICommon::AddLabel;
    const auto AddEdit = &TNbx4HMICommon::AddEdit;
    const auto AddCheck = &TNbx4HMICommon::AddCheck;
    // An up/down button stepping its field without the check.
    const auto AddUpDown = [this](QLineEdit *AEdit, float ADelta, int32_t ADigits, float AMin, float AMax) {
        // The button shares the field's parent, so the field's coordinates can be used directly.
        // For the rotation field, at 78 and 70 wide, it lands at 150 and ends at 168, just before
        // the menu button at 172.
        auto *AUpDown = new TNbx4UpDown(AEdit, ADelta, ADigits, AMin, AMax, AEdit->parentWidget());
        AUpDown->setGeometry(AEdit->x() + AEdit->width() + 2, AEdit->y(), 18, AEdit->height());
        connect(AUpDown, &TNbx4UpDown::Click, this,
            [this, AUpDown](TNbx4UDBtnType AButton) { RunGuarded([this, AUpDown, AButton] { StepField(AUpDown, AButton); }); });
        return AUpDown;
    };

    // Left column: where it hangs, the text and its font, place, scale, rotation and look.
    gbHorzLocation = new QGroupBox(QStringLiteral("关联位置"), this);
    gbHorzLocation->setObjectName(QStringLiteral("gbHorzLocation"));
    gbHorzLocation->setGeometry(8, 8, 380, 56);
    AddLabel(gbHorzLocation, QStringLiteral("第"), 10, 22, 20);
    sedHorzLocation_MeasurePos = new QSpinBox(gbHorzLocation);
    sedHorzLocation_MeasurePos->setObjectName(QStringLiteral("sedHorzLocation_MeasurePos"));
    // 0 is kept for a place that is not valid, as real measures and notes are shown counting from
    // 1.
    sedHorzLocation_MeasurePos->setRange(0, 2000);
    sedHorzLocation_MeasurePos->setGeometry(32, 22, 70, 24);
    AddLabel(gbHorzLocation, QStringLiteral("小节，第"), 108, 22, 60);
    sedHorzLocation_NotePos = new QSpinBox(gbHorzLocation);
    sedHorzLocation_NotePos->setObjectName(QStringLiteral("sedHorzLocation_NotePos"));
    sedHorzLocation_NotePos->setRange(0, 2000);
    sedHorzLocation_NotePos->setGeometry(170, 22, 70, 24);
    AddLabel(gbHorzLocation, QStringLiteral("个音符"), 246, 22, 60);
    // The place is shown for information. GetPlacementFromHMI does not read these boxes, so the
    // record's location passes through the dialog unchanged.
    gbHorzLocation->setEnabled(false);

    AddLabel(this, QStringLiteral("文字(或代码)："), 8, 72, 100);
    btnedText = AddEdit(this, "btnedText", 108, 72, 280);
    actDropMenu = btnedText->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    actDropMenu->setObjectName(QStringLiteral("actDropMenu"));
    AddLabel(this, QStringLiteral("字体："), 8, 102, 100);
    cbbFontUsage = new QComboBox(this);
    cbbFontUsage->setObjectName(QStringLiteral("cbbFontUsage"));
    cbbFontUsage->setGeometry(108, 102, 160, 24);
    // The rows follow the enumeration from fuDefault on. SetHMIFromInfo takes 1 from the usage to
    // find the row and GetInfoFromHMI adds it back, so both rely on values that start at 1 and
    // have no gaps.
    for (int32_t U = fuDefault; U <= fuWaterMark; ++U) cbbFontUsage->addItem(Nbx4FontUsageDisplayName(TNbx4FontUsage(U)));
    cbbFontUsage->setCurrentIndex(0);

    auto *gbPos = new QGroupBox(QStringLiteral("位置"), this);
    gbPos->setGeometry(8, 134, 186, 90);
    AddLabel(gbPos, QStringLiteral("偏移X："), 8, 22, 56);
    ledOffsetCoefX = AddEdit(gbPos, "ledOffsetCoefX", 64, 22, 80);
    udOffsetCoefX = AddUpDown(ledOffsetCoefX, 0.05f, 2, cOffsetMin, cOffsetMax);
    AddLabel(gbPos, QStringLiteral("偏移Y："), 8, 54, 56);
    ledOffsetCoefY = AddEdit(gbPos, "ledOffsetCoefY", 64, 54, 80);
    udOffsetCoefY = AddUpDown(ledOffsetCoefY, 0.05f, 2, cOffsetMin, cOffsetMax);

    auto *gbScale = new QGroupBox(QStringLiteral("缩放"), this);
    gbScale->setGeometry(202, 134, 186, 90);
    AddLabel(gbScale, QStringLiteral("比例X："), 8, 22, 56);
    ledScaleX = AddEdit(gbScale, "ledScaleX", 64, 22, 80);
    udScaleX = AddUpDown(ledScaleX, 0.05f, 2, cScaleMin, cScaleMax);
    AddLabel(gbScale, QStringLiteral("比例Y："), 8, 54, 56);
    ledScaleY = AddEdit(gbScale, "ledScaleY", 64, 54, 80);
    udScaleY = AddUpDown(ledScaleY, 0.05f, 2, cScaleMin, cScaleMax);

    auto *gbTransform = new QGroupBox(QStringLiteral("变形"), this);
    gbTransform->setGeometry(8, 232, 380, 90);
    AddLabel(gbTransform, QStringLiteral("旋转角度："), 8, 22, 70);
    ledRotateAngle = AddEdit(gbTransform, "ledRotateAngle", 78, 22, 70);
    udRotateAngle = AddUpDown(ledRotateAngle, 5.0f, 0, cOffsetMin, cOffsetMax);
    btnRotateMenu = new QToolButton(gbTransform);
    btnRotateMenu->setObjectName(QStringLiteral("btnRotateMenu"));
    btnRotateMenu->setText(QStringLiteral("…"));
    btnRotateMenu->setGeometry(172, 22, 28, 24);
    pmRotate = new QMenu(this);
    pmRotate->setObjectName(QStringLiteral("pmRotate"));
    // Each item holds its own copy of the angle. Choosing one goes through setText, whose
    // textChanged signal brings the redraw, so none is asked for here.
    for (const int AAngle : {-270, -180, -90, -75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75, 90, 180, 270}) {
        QAction *AItem = pmRotate->addAction(QString::number(AAngle));
        connect(AItem, &QAction::triggered, this, [this, AAngle] {
            RunGuarded([this, AAngle] { ledRotateAngle->setText(Format_Fixed(float(AAngle), 0)); });
        });
    }
    btnRotateMenu->setMenu(pmRotate);
    btnRotateMenu->setPopupMode(QToolButton::InstantPopup);
    cbItalic = AddCheck(gbTransform, "cbItalic", QStringLiteral("倾斜"), 8, 56, 80);
    cbMirror = AddCheck(gbTransform, "cbMirror", QStringLiteral("镜像"), 96, 56, 80);

    auto *gbOcupy = new QGroupBox(QStringLiteral("占位"), this);
    gbOcupy->setGeometry(8, 330, 380, 52);
    cbOcupyUp = AddCheck(gbOcupy, "cbOcupyUp", QStringLiteral("上"), 8, 20, 60);
    cbOcupyDown = AddCheck(gbOcupy, "cbOcupyDown", QStringLiteral("下"), 76, 20, 60);
    cbOcupyLeft = AddCheck(gbOcupy, "cbOcupyLeft", QStringLiteral("左"), 144, 20, 60);
    cbOcupyRight = AddCheck(gbOcupy, "cbOcupyRight", QStringLiteral("右"), 212, 20, 60);

    lblColor = AddLabel(this, QStringLiteral("颜色："), 8, 392, 50);
    ColorBox = new TNbx4ColorBox(AutoColor(), this);
    ColorBox->setGeometry(58, 392, 160, 24);

    // Right column: the preview with its switches and arrows.
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(396, 8, 376, 374);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 360, 280);
    imgPreview->SizePictureToControl();
    cbZoom = AddCheck(gbPreview, "cbZoom", QStringLiteral("放大"), 8, 306, 60);
    // Both switches are ticked before their signals are connected, so setting them starts no
    // redraw on a form still being built.
    cbZoom->setChecked(true);
    cbShowSetting = AddCheck(gbPreview, "cbShowSetting", QStringLiteral("辅助线"), 72, 306, 70);
    cbShowSetting->setChecked(true);
    const auto AddArrow = [this, gbPreview](const char *AName, Qt::ArrowType AArrow, int x, int y) {
        auto *AButton = new QToolButton(gbPreview);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setArrowType(AArrow);
        AButton->setGeometry(x, y, 24, 24);
        return AButton;
    };
    btnMoveLeft = AddArrow("btnMoveLeft", Qt::LeftArrow, 224, 318);
    btnMoveUp = AddArrow("btnMoveUp", Qt::UpArrow, 250, 306);
    btnMoveDown = AddArrow("btnMoveDown", Qt::DownArrow, 250, 332);
    btnMoveRight = AddArrow("btnMoveRight", Qt::RightArrow, 276, 318);
    AddLabel(gbPreview, QStringLiteral("按下Shift点击为细调"), 8, 334, 200);

    const auto AddButton = [this](const char *AName, const QString &ACaption, int x) {
        auto *AButton = new QPushButton(ACaption, this);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setAutoDefault(false);
        AButton->setGeometry(x, 432, 80, 28);
        return AButton;
    };
    btnSample = AddButton("btnSample", QStringLiteral("示范填写"), 8);
    btnHelp = AddButton("btnHelp", QStringLiteral("帮助"), 94);
    btnPreview = AddButton("btnPreview", QStringLiteral("预览"), 420);
    btnRemove->show();
    btnRemove->setGeometry(506, 432, 80, 28);
    btnOK->setGeometry(600, 432, 80, 28);
    btnCancel->setGeometry(692, 432, 80, 28);

    CreateTextMenu();

    const auto Preview = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(btnedText, &QLineEdit::textChanged, this, Preview);
    for (QLineEdit *AEdit : {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY, ledRotateAngle})
        connect(AEdit, &QLineEdit::textChanged, this, Preview);
    // toggled also fires when code changes a box, unless its signals are blocked. clicked would
    // report the user's action alone.
    for (QCheckBox *ACheck : {cbItalic, cbMirror, cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight, cbZoom, cbShowSetting})
        connect(ACheck, &QCheckBox::toggled, this, Preview);
    connect(cbbFontUsage, &QComboBox::currentIndexChanged, this, Preview);
    connect(ColorBox, &QComboBox::currentIndexChanged, this, Preview);
    connect(btnPreview, &QPushButton::clicked, this, Preview);
    connect(btnSample, &QPushButton::clicked, this,
        [this] { RunGuarded([this] { btnedText->setText(QStringLiteral("特殊文字功能很强大！")); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowHelp(); }); });
    connect(actDropMenu, &QAction::triggered, this,
        [this] { RunGuarded([this] { pmText->popup(btnedText->mapToGlobal(QPoint(0, btnedText->height()))); }); });
    // The inner handler takes bHorz and ASign by value, because these parameters are gone by the
    // time a button is clicked.
    const auto Arrow = [this](bool bHorz, int32_t ASign) {
        return [this, bHorz, ASign] {
            RunGuarded([this, bHorz, ASign] {
                // The modifiers are read at the moment of the click and must be exactly Shift.
                // Ctrl+Shift gives the coarse step.
                const bool bFine = (QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                    == Qt::ShiftModifier;
                MoveOffset(bHorz, ASign, bFine);
            });
        };
    };
    connect(btnMoveLeft, &QToolButton::clicked, this, Arrow(true, -1));
    connect(btnMoveRight, &QToolButton::clicked, this, Arrow(true, 1));
    // Up is the negative direction, since Y grows downwards.
    connect(btnMoveUp, &QToolButton::clicked, this, Arrow(false, -1));
    connect(btnMoveDown, &QToolButton::clicked, this, Arrow(false, 1));
}

// Needs btnedText, to which the finished menu is attached at the end. The same menu opens from the
// arrow inside the field, so an entry added here appears in both places.
void TNbx4FormEditAttachText::CreateTextMenu()
{
    pmText = new QMenu(this);
    pmText->setObjectName(QStringLiteral("pmText"));
    // The handler is copied into the connection, as the parameter itself does not outlive this
    // call. It runs inside RunGuarded like the form's other handlers.
    const auto Add = [this](const QString &ACaption, std::function<void()> AHandler) {
        QAction *AItem = pmText->addAction(ACaption);
        connect(AItem, &QAction::triggered, this, [this, AHandler] { RunGuarded(AHandler); });
        return AItem;
    };
    // The part after the tab is shown in the menu's shortcut column but registers no shortcut. The
    // key itself is handled in FormKeyDown, so the two must be changed together.
    actGetABCText = Add(u"设置ABC代码…\tF1"_qs, [this] { GetABCTextNow(); });
    actDetectABCText = Add(u"自动更正…\tF2"_qs, [this] { DetectABCTextNow(); });
    pmText->addSeparator();
    actCharMap = Add(u"Windows字符映射程序…"_qs, [] { TRkMyUtilsWindows::MyShellExec_CharMap(true); });
    actEudcEdit = Add(u"Windows造字程序…"_qs, [] { TRkMyUtilsWindows::MyShellExec_EudcEdit(true); });
    TRkMyUtilsVCL::SetPopupMenu(btnedText, pmText);
}

// The buffer is borrowed, and PreviewSetting uses it on later redraws, so it must outlive the
// form. A null buffer or an index out of range just gives a preview without a host.
void TNbx4FormEditAttachText::SetHost(const TNbx4SimpleBuffer *AScoreBuffer, int32_t ABasicIndex)
{
    FScoreBuffer = AScoreBuffer;
    FHostIndex = ABasicIndex;
}

// Works for a record type that has Transform, Ocupy, Color and bAutoColor. bRunChangeHandlers
// selects how the five numbers are written: true uses setText, which redraws after each real
// change, and the special text passes false. In both cases the caller draws once at the end.
template <typename TRec>
void TNbx4FormEditAttachText::SetPlacementToHMI(
    const TrecNbx4FormInfo_EditAttachments &AInfo, const TRec &R, bool bRunChangeHandlers)
{
    const TrecNbx4HorzLocation &ALocation = AInfo.Value.Header.HorzLocation;
    const bool bValid = ALocation.IsValid();
    // Positions are stored from 0 and shown from 1: barline 0 and note 3 appear as 1 and 4. An
    // invalid location shows 0 in both boxes.
    TRkMyUtilsVCL::SpinEdit_SetValue(sedHorzLocation_MeasurePos, bValid ? ALocation.AbsLocate_BarlineAndNote_BarlinePos + 1 : 0);
    TRkMyUtilsVCL::SpinEdit_SetValue(sedHorzLocation_NotePos, bValid ? ALocation.AbsLocate_BarlineAndNote_NotePos + 1 : 0);
    const auto SetValue = [bRunChangeHandlers](QLineEdit *AEdit, float AValue, int32_t AFracDigitCount) {
        if (bRunChangeHandlers)
            AEdit->setText(QString::number(double(AValue), 'f', AFracDigitCount));
        else
            TRkMyUtilsVCL::LabeledEdit_SetValue(AEdit, AValue, AFracDigitCount);
    };
    SetValue(ledOffsetCoefX, AInfo.Value.Header.OffsetCoef.X, 2);
    SetValue(ledOffsetCoefY, AInfo.Value.Header.OffsetCoef.Y, 2);
    SetValue(ledScaleX, R.Transform.Sx, 2);
    SetValue(ledScaleY, R.Transform.Sy, 2);
    // Rotation is shown in whole degrees. An angle of 12.6 appears as 13 and comes back as 13 on
    // OK, even if the field was not touched.
    SetValue(ledRotateAngle, R.Transform.Rotate.ToAngle(), 0);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbItalic, R.Transform.bItalic);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbMirror, R.Transform.bMirror);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyUp, R.Ocupy.Include(atotUp));
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyDown, R.Ocupy.Include(atotDown));
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyLeft, R.Ocupy.Include(atotLeft));
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupyRight, R.Ocupy.Include(atotRight));
    ColorBox->SetColorValue(R.Color, R.bAutoColor);
}

// The counterpart of SetPlacementToHMI. Offsets and rotation that cannot be read become 0 and
// scales become 1, whatever the record held before. The horizontal location is left alone.
template <typename TRec>
void TNbx4FormEditAttachText::GetPlacementFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo, TRec &R) const
{
    AInfo.Value.Header.OffsetCoef.X = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX, 0.0f);
    AInfo.Value.Header.OffsetCoef.Y = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY, 0.0f);
    // A scale of 0 would make the symbol vanish: it is stored as 1.
    const auto Scale = [](QLineEdit *AEdit) {
        // The test has a tolerance of 0.001, so 0.0005 is stored as 1. A typed 0.05 is kept,
        // although the step buttons go no lower than 0.1.
        const float S = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(AEdit, 1.0f);
        return Float_IsZero(S, 0.001f) ? 1.0f : S;
    };
    R.Transform.Sx = Scale(ledScaleX);
    R.Transform.Sy = Scale(ledScaleY);
    R.Transform.Rotate.Initialize(rtAny, TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledRotateAngle, 0.0f));
    R.Transform.bItalic = cbItalic->isChecked();
    R.Transform.bMirror = cbMirror->isChecked();
    // The set is rebuilt from empty, so a side that has been unticked does not survive from the
    // record.
    R.Ocupy = TNbx4AttachmentsOcupyTypes();
    if (cbOcupyUp->isChecked()) R.Ocupy.Add(atotUp);
    if (cbOcupyDown->isChecked()) R.Ocupy.Add(atotDown);
    if (cbOcupyLeft->isChecked()) R.Ocupy.Add(atotLeft);
    if (cbOcupyRight->isChecked()) R.Ocupy.Add(atotRight);
    // "Auto", and a colour the box does not list, store the automatic colour.
    R.bAutoColor = ColorBox->IsAutoColor();
    // The automatic choice also writes a colour, the page's foreground at this moment, so Color
    // does not keep a stale value beside the flag.
    R.Color = R.bAutoColor ? AutoColor() : ColorBox->SelectedColor();
}

// The template bodies are in this source file, so the extension dialog can link to them only
// through these explicit instantiations. Another record type needs its own pair of lines here.
template void TNbx4FormEditAttachText::SetPlacementToHMI(
    const TrecNbx4FormInfo_EditAttachments &, const TrecNbx4SymbolAttachText &, bool);
template void TNbx4FormEditAttachText::SetPlacementToHMI(
    const TrecNbx4FormInfo_EditAttachments &, const TrecNbx4SymbolAttachExtend &, bool);
template void TNbx4FormEditAttachText::GetPlacementFromHMI(
    TrecNbx4FormInfo_EditAttachments &, TrecNbx4SymbolAttachText &) const;
template void TNbx4FormEditAttachText::GetPlacementFromHMI(
    TrecNbx4FormInfo_EditAttachments &, TrecNbx4SymbolAttachExtend &) const;

void TNbx4FormEditAttachText::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加特殊文字"), QStringLiteral("修改特殊文字"), QStringLiteral("删除特殊文字"));
    // Done before the kind is tested, so the caption and the colour box are set up even when the
    // record holds another kind and no field is filled.
    ColorBox->FollowDisplayMode(lblColor);
    if (!AInfo.Value.IsText()) return;
    const TrecNbx4SymbolAttachText &T = AInfo.Value.Text;
    TRkMyUtilsVCL::ButtonedEdit_SetText(btnedText, AttachText_ABCToEditText(T.Text_ABC));
    // Usage 3 selects row 2. A usage outside the list, 0 for example, selects row 0, and OK then
    // stores that row's usage in the record.
    const int32_t AUsage = int32_t(T.FontUsage) - 1;
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbFontUsage, AUsage >= 0 && AUsage < cbbFontUsage->count() ? AUsage : 0);
    SetPlacementToHMI(AInfo, T, false);
    RefreshPreview();
}

void TNbx4FormEditAttachText::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    if (!AInfo.Value.IsText()) return;
    TrecNbx4SymbolAttachText &T = AInfo.Value.Text;
    // The field holds the readable form, so it is escaped and cut before it goes into the record.
    // A text over the limit is shortened here and stays complete in the field.
    T.SetABCTextFromEscapedText(AttachText_EditTextToABC(btnedText->text()));
    T.FontUsage = TNbx4FontUsage(cbbFontUsage->currentIndex() + 1);
    GetPlacementFromHMI(AInfo, T);
}

// The rotation is not in this list. GetPlacementFromHMI gives it 0 when its text cannot be read.
std::vector<QLineEdit *> TNbx4FormEditAttachText::NumericEdits() const
{
    return {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY};
}

// The text is tested first, and a blank one refuses without the numbers being checked. Both
// failures show the same message. The extension dialog overrides this to test its own code field,
// because btnedText is hidden there.
bool TNbx4FormEditAttachText::Check()
{
    if (ABC_Text_IsBlank(btnedText->text()) || !TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits())) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
        return false;
    }
    return true;
}

// btPrev steps down and the other button steps up, with the step, bounds and decimals that the
// constructor gave to the button. The redraw is asked for here and does not depend on the field's
// change signal.
void TNbx4FormEditAttachText::StepField(TNbx4UpDown *AUpDown, TNbx4UDBtnType AButton)
{
    TRkMyUtilsVCL::LabeledEdit_AdjustValue(AUpDown->Associate(), AUpDown->Delta(), AButton == btPrev,
        AUpDown->MinValue(), AUpDown->MaxValue(), AUpDown->FracDigitCount());
    RefreshPreview();
}

// The arrows move by 0.5, or by 0.1 for a fine step, against 0.05 for the buttons beside the
// fields. From an X of 1.20, the left arrow gives 0.70, and 1.10 with Shift.
void TNbx4FormEditAttachText::MoveOffset(bool bHorz, int32_t ASign, bool bFine)
{
    const float AStep = bFine ? 0.1f : 0.5f;
    TRkMyUtilsVCL::LabeledEdit_AdjustValue(
        bHorz ? ledOffsetCoefX : ledOffsetCoefY, AStep, ASign < 0, cOffsetMin, cOffsetMax, 2);
    RefreshPreview();
}

// The picker starts from its defaults, not from the present text, and its answer replaces the
// whole field. setText brings the redraw through textChanged. Cancelling changes nothing.
void TNbx4FormEditAttachText::GetABCTextNow()
{
    TrecNbx4FormInfo_GetABCTextOfAttachText AInfo;
    AInfo.SetToDefaultForInternalUsage();
    if (!ExecuteGetABCTextOfAttachText(AInfo)) return;
    btnedText->setText(AttachText_ABCToEditText(AInfo.ABCText));
}

// Unlike the picker, this starts from the text as it stands in the field. The corrected text goes
// back as received, without AttachText_ABCToEditText, so a comma escape in it would stay visible.
void TNbx4FormEditAttachText::DetectABCTextNow()
{
    TrecNbx5FormInfo_DetectABCText AInfo;
    AInfo.SetToDefault();
    AInfo.ABCText_Old = btnedText->text();
    if (!ExecuteDetectABCText(AInfo)) return;
    TRkMyUtilsVCL::ButtonedEdit_SetText(btnedText, AInfo.ABCText_New);
    RefreshPreview();
}

void TNbx4FormEditAttachText::ShowHelp()
{
    TRkMyUtilsWindows::MyShowMessage(HelpLines().join(QStringLiteral("\r\n")));
}

// The old rectangle is cleared first and set again only if the drawing succeeds. A failed redraw
// therefore leaves an empty rectangle and not one that belongs to an earlier text.
void TNbx4FormEditAttachText::RefreshPreview()
{
    FPreviewTextRect = QRect();
    imgPreview->SizePictureToControl();
    imgPreview->update();
    TrecNbx4FormInfo_EditAttachments AItem;
    // GetInfoFromHMI skips a record that is not a special text, so the kind is set before the
    // controls are read.
    AItem.Value.SetToDefaultForText();
    AItem.EditType = EditType();
    GetInfoFromHMI(AItem);
    QRect ARect;
    if (DrawAttachTextPreview(imgPreview->Picture(), AItem.Value.Text, PreviewSetting(AItem.Value.Header.OffsetCoef),
            false, ARect))
        FPreviewTextRect = ARect;
}

// The picture must already have its size, which is why both previews call SizePictureToControl
// before they ask for this setting.
TrecNbx4AttachPreviewSetting TNbx4FormEditAttachText::PreviewSetting(const TGPPointF &AOffsetCoef) const
{
    const bool bShowSetting = cbShowSetting->isChecked();
    TrecNbx4AttachPreviewSetting ASetting;
    const QImage &APicture = imgPreview->Picture();
    // The drawing is anchored at the middle of the picture: 360 by 280 gives the point (180, 140).
    ASetting.Pt = QPoint(APicture.width() / 2, APicture.height() / 2);
    ASetting.Scale = cbZoom->isChecked() ? 2.0f : 1.0f;
    // One switch governs the guides and the drawing relative to the host. With it off, the host
    // and its other attachments are not looked up at all.
    ASetting.bRelativeToHost = bShowSetting;
    ASetting.bShowSetting = bShowSetting;
    ASetting.OffsetCoef = AOffsetCoef;
    // The index is checked against the buffer because both come from the caller. The host and
    // companion pointers still belong to the buffer, so the setting is meant for immediate drawing
    // and not for keeping.
    if (bShowSetting && FScoreBuffer && FHostIndex >= 0 && FHostIndex < FScoreBuffer->Basic_GetCount()) {
        ASetting.Host = FScoreBuffer->Basic_GetSymbol(FHostIndex);
        for (const int32_t AAttachIndex : FScoreBuffer->GetAttachIndexArray(FHostIndex))
            if (TNbx4Symbol *ASymbol = FScoreBuffer->Attach_GetSymbol(AAttachIndex)) ASetting.Companions.push_back(ASymbol);
    }
    return ASetting;
}

// F1 alone and Shift+F1 do different things, so the modifiers are compared exactly, after flags
// such as the keypad's are masked out. A combination not handled here goes on to the modal form.
bool TNbx4FormEditAttachText::FormKeyDown(QKeyEvent *AKey)
{
    const Qt::KeyboardModifiers AMods = AKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AKey->key() == Qt::Key_F1 && AMods == Qt::ShiftModifier) {
        ShowHelp();
        return true;
    }
    if (AMods == Qt::NoModifier && AKey->key() == Qt::Key_F1) {
        GetABCTextNow();
        return true;
    }
    if (AMods == Qt::NoModifier && AKey->key() == Qt::Key_F2) {
        DetectABCTextNow();
        return true;
    }
    return TNbx4FormModal::FormKeyDown(AKey);
}

bool ExecuteEditAttachText(TrecNbx4FormInfo_EditAttachments &AInfo, const TNbx4SimpleBuffer *AScoreBuffer)
{
    const std::unique_ptr<TNbx4FormEditAttachText> AForm = std::make_unique<TNbx4FormEditAttachText>();
    // The edit type and the host come first, because SetHMIFromInfo already draws a preview that
    // uses both. The caller's record is written only after OK, and the form is destroyed on each
    // way out.
    AForm->SetEditType(AInfo.EditType);
    AForm->SetHost(AScoreBuffer, AInfo.AttachTo);
    AForm->SetHMIFromInfo(AInfo);
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    return true;
}
