/*
 * Collects a list of pitches from note buttons and keys, for grace notes, chords or plain entry.
 * Clicks and note keys both end in AddPitch, which appends to the working record FInfo and redraws
 * the preview. SetHMIFromInfo fills that record and GetInfoFromHMI hands back its pitches, for a
 * chord after the same ChordPitches step the preview uses. A mouse click relies on order:
 * eventFilter stores the modifiers at the release, before the clicked handler reads them.
 */
#include "Nbx4.Form.SelectPitches.h"

#include "Nbx4.ABC.AttachText.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.Symbol.AttachText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {
// The lowest octave is its negative, -2, which makes the five rows of the button grid; a change
// here needs the row count in the constructor changed too.
constexpr int32_t cTopOctave = 2;

QString CaptionOfMode(TSelectPitchesMode AMode)
{
    switch (AMode) {
    case spmLeftGrace: return QStringLiteral("设置前倚音");
    case spmRightGrace: return QStringLiteral("设置后倚音");
    case spmChord: return QStringLiteral("设置和弦音");
    default: return QStringLiteral("选择音符");
    }
}

// Shift alone sharpens, Ctrl alone flattens; any other combination leaves the pitch as it is.
TNbx4Accidental AccidentalOfModifiers(Qt::KeyboardModifiers AModifiers)
{
    // Masking first means other modifiers, such as the keypad flag, do not spoil the comparison,
    // while Shift+Ctrl or Shift+Alt matches neither case and gives ssNone.
    const Qt::KeyboardModifiers AHeld = AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AHeld == Qt::ShiftModifier) return ssSharp;
    if (AHeld == Qt::ControlModifier) return ssFlat;
    return ssNone;
}
} // namespace

TNbx4FormSelectPitches::TNbx4FormSelectPitches(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormSelectPitches"));
    setWindowFlag(Qt::Tool, true);
    setWindowTitle(CaptionOfMode(spmNormal));
    // A provisional size: the height is set again at the end, once the height of the note is
    // known.
    setFixedSize(390, 330);

    // Five rows of seven note buttons, the highest octave on top.
    const qreal ADpr = devicePixelRatioF();
    const QSize ASize(30, 34);
    for (int32_t ARow = 0; ARow < 5; ++ARow)
        for (int32_t AColumn = 0; AColumn < 7; ++AColumn) {
            const int32_t ADigit = AColumn + 1;
            // Row 0 is octave 2, row 2 octave 0 and row 4 octave -2; NoteButton reverses this
            // mapping.
            const int32_t AOctave = cTopOctave - ARow;
            auto *AButton = new QToolButton(this);
            AButton->setObjectName(QStringLiteral("btnNote%1_%2").arg(ARow).arg(ADigit));
            // A clicked button does not take the focus, so it does not become the target of the
            // Backspace or note key pressed next.
            AButton->setFocusPolicy(Qt::NoFocus);
            AButton->setGeometry(8 + AColumn * (ASize.width() + 2), 8 + ARow * (ASize.height() + 2), ASize.width(),
                ASize.height());
            AButton->setIcon(QIcon(QPixmap::fromImage(NotePicture(ADigit, AOctave, ADpr))));
            AButton->setIconSize(QSize(14, 30));
            // An event filter runs before the button handles the event, so FClickModifiers is
            // already set when clicked fires.
            AButton->installEventFilter(this);
            connect(AButton, &QToolButton::clicked, this, [this, ADigit, AOctave] {
                RunGuarded([this, ADigit, AOctave] {
                    TrecNbx4Pitch APitch;
                    APitch.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), ssNone);
                    AddPitch(APitch, FClickModifiers);
                    // Cleared after use, so a click raised without a mouse release adds a plain
                    // note instead of repeating the last Shift or Ctrl.
                    FClickModifiers = Qt::NoModifier;
                });
            });
            FNoteButtons[size_t(ARow * 7 + AColumn)] = AButton;
        }

    lblNote = new QLabel(QStringLiteral("说明\n(1) 按下Shift点击，插\n入带有升号的音符.\n\n(2) 按下Ctrl点击，插入\n带有降号的音符.\n\n"
                                        "(3) 按音符快捷键也可\n插入相应音符(也是\nShift升Ctrl降).\n\n(4) 按Backspace，清除\n所有音符."),
        this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note is as tall as its lines need in the font at hand; the preview and the buttons go below
    // it and the note buttons, and the window grows with them.
    const int ANoteHeight = std::max(178, lblNote->sizeHint().height());
    lblNote->setGeometry(236, 8, 146, ANoteHeight);
    // The note buttons end at 8 + 4 x 36 + 34 = 186, so 192 clears them. A note of the least
    // height, 178, has its bottom() at 185 and gives the same 192.
    const int APreviewTop = std::max(192, lblNote->geometry().bottom() + 7);
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, APreviewTop, 374, 92);
    imgPreview->SizePictureToControl();

    btnClear = new QPushButton(QStringLiteral("清除"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setAutoDefault(false);
    const int AButtonsTop = imgPreview->geometry().bottom() + 13;
    btnOK->setGeometry(130, AButtonsTop, 80, 26);
    btnClear->setGeometry(216, AButtonsTop, 80, 26);
    btnCancel->setGeometry(302, AButtonsTop, 80, 26);
    // With the preview at 192 the buttons start at 283 + 13 = 296 and the height is 330; a taller
    // note pushes all of this down by the same amount.
    setFixedSize(390, AButtonsTop + 34);
    connect(btnClear, &QPushButton::clicked, this, [this] { RunGuarded([this] { ClearPitches(); }); });
}

QImage TNbx4FormSelectPitches::NotePicture(int32_t ADigit, int32_t AOctave, qreal ADpr)
{
    // The bitmap is in device pixels but painted in 14 x 30 units: at a ratio of 2 it holds 28 x
    // 60 pixels. A digit or octave out of range returns it fully transparent.
    QImage APicture(QSize(14, 30) * ADpr, QImage::Format_ARGB32_Premultiplied);
    APicture.setDevicePixelRatio(ADpr);
    APicture.fill(Qt::transparent);
    if (ADigit < 1 || ADigit > 7 || AOctave < -cTopOctave || AOctave > cTopOctave) return APicture;

    // The glyphs are made in pixels (the font's paths scale to any box) and centred by their ink.
    TGPGraphics AMeasure;
    TNbx4MusicFont &AFont = Nbx4MusicFont();
    // Moves a path so that the centre of its bounding box falls on ACentre, whatever offset the
    // font gave the glyph.
    const auto Placed = [](const TGPGraphicsPath &APath, const QPointF &ACentre) {
        const QPainterPath P = APath.ToQPainterPath();
        return P.translated(ACentre - P.boundingRect().center());
    };
    QPainter APainter(&APicture);
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(Qt::black);
    APainter.drawPath(Placed(AFont.CreatePath_NoteDigit(&AMeasure, TNbx4Digit(ADigit), dfFace0, TGPSizeF {7.0f, 11.0f}),
        QPointF(7.0, 15.0)));
    // The octave dots stack away from the digit: 4 pixels apart, the first 3 pixels off its ink.
    const TGPGraphicsPath ADot = AFont.CreateScriptDot(&AMeasure, TGPRectF {0.0f, 0.0f, 2.5f, 2.5f});
    for (int32_t i = 0; i < std::abs(AOctave); ++i) {
        // Around the digit centred at 15, octave 2 puts its dots at 7 and 3, octave -2 at 23 and
        // 27; octave 0 draws none.
        const qreal Y = AOctave > 0 ? 7.0 - 4.0 * i : 23.0 + 4.0 * i;
        APainter.drawPath(Placed(ADot, QPointF(7.0, Y)));
    }
    return APicture;
}

QToolButton *TNbx4FormSelectPitches::NoteButton(int32_t ADigit, int32_t AOctave) const
{
    if (ADigit < 1 || ADigit > 7 || AOctave < -cTopOctave || AOctave > cTopOctave) return nullptr;
    // Same row-by-row index as in the constructor: digit 3 in octave 1 is (2 - 1) x 7 + 3 - 1 = 9.
    return FNoteButtons[size_t((cTopOctave - AOctave) * 7 + ADigit - 1)];
}

void TNbx4FormSelectPitches::SetHMIFromInfo(const TrecNbx4FormInfo_SelectPitches &AInfo)
{
    // The whole record is kept, as Mode and MainPitch also shape the preview and the chord result.
    FInfo = AInfo;
    setWindowTitle(CaptionOfMode(AInfo.Mode));
    RefreshPreview();
}

void TNbx4FormSelectPitches::GetInfoFromHMI(TrecNbx4FormInfo_SelectPitches &AInfo) const
{
    // Only NewPitches is written to the caller's record. FInfo keeps the chord's entries as they
    // were added, duplicates included.
    AInfo.NewPitches = FInfo.Mode == spmChord ? ChordPitches(FInfo) : FInfo.NewPitches;
}

TNbx4PitchArray TNbx4FormSelectPitches::ChordPitches(const TrecNbx4FormInfo_SelectPitches &AInfo)
{
    // Works on a copy, so the list in AInfo stays as entered. Repeated pitches are dropped unless
    // the document's chord option allows them, and an empty list becomes the main pitch alone, so
    // clearing a chord leaves a single note.
    TNbx4PitchArray APitches = AInfo.NewPitches;
    if (!Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch) Pitches_RemoveDuplicates(APitches);
    if (APitches.empty()) APitches = {AInfo.MainPitch};
    return APitches;
}

void TNbx4FormSelectPitches::AddPitch(TrecNbx4Pitch APitch, Qt::KeyboardModifiers AModifiers)
{
    // Replaces whatever accidental the pitch came with, so the held keys alone decide it for
    // clicks and note keys alike.
    APitch.Accidental = AccidentalOfModifiers(AModifiers);
    FInfo.NewPitches.push_back(APitch);
    RefreshPreview();
}

void TNbx4FormSelectPitches::ClearPitches()
{
    FInfo.NewPitches.clear();
    RefreshPreview();
}

bool TNbx4FormSelectPitches::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A button's click carries no modifiers: keep those of the release that makes it.
    if (AEvent->type() == QEvent::MouseButtonRelease && qobject_cast<QToolButton *>(AWatched))
        FClickModifiers = static_cast<QMouseEvent *>(AEvent)->modifiers();
    // The filter only takes note of the release; swallowing it here would keep the button from
    // clicking.
    return TNbx4FormModal::eventFilter(AWatched, AEvent);
}

bool TNbx4FormSelectPitches::FormKeyDown(QKeyEvent *AKey)
{
    if (AKey->key() == Qt::Key_Backspace) {
        ClearPitches();
        return true;
    }
    // The base class goes first, so a key it handles is not tried as a note key.
    if (TNbx4FormModal::FormKeyDown(AKey)) return true;
    TNbx4KeyShift AShift = 0;
    const int32_t AVirtualKey = Nbx4KeyFromEvent(AKey, AShift);
    const INbx4MainWindow *AMain = Nbx4Globals().Services.MainWindow;
    TrecNbx4Pitch APitch;
    // The editor's note keys are asked without modifiers; a rest or drum key adds nothing.
    if (AVirtualKey == 0 || !AMain || !AMain->GetPitchFromKey(AVirtualKey, 0, APitch)) return false;
    if (APitch.Digit < Digit1 || APitch.Digit > Digit7) return false;
    // The modifiers left out of the lookup are applied here, so Shift with a note key sharpens
    // just as Shift with a click does.
    AddPitch(APitch, AKey->modifiers());
    return true;
}

QString TNbx4FormSelectPitches::PreviewABCText(const TrecNbx4FormInfo_SelectPitches &AInfo)
{
    // A left grace is written in braces before the main note, and without new pitches there is no
    // text. A right grace gives none here because RefreshPreview draws it from
    // PreviewRightGraceText.
    switch (AInfo.Mode) {
    case spmLeftGrace:
        if (AInfo.NewPitches.empty()) return QString();
        return Pitches_ToABCText_Braces(AInfo.NewPitches) + AInfo.MainPitch.ToABCText();
    case spmRightGrace: return QString();
    case spmChord: return Pitches_ToABCText(ChordPitches(AInfo));
    default: return Pitches_ToABCText_WithAWCoef(AInfo.NewPitches, 2.0f);
    }
}

QString TNbx4FormSelectPitches::PreviewRightGraceText(const TrecNbx4FormInfo_SelectPitches &AInfo)
{
    if (AInfo.NewPitches.empty()) return QString();
    TrecNbx4SymbolAttachText ARec;
    ARec.InitializeToRightGrace(AInfo.NewPitches, TNbx4AttachmentsOcupyTypes());
    return ARec.GetABCText();
}

void TNbx4FormSelectPitches::RefreshPreview()
{
    // A right grace is drawn as an attached-text symbol, the other modes as a line of ABC text; an
    // empty text skips the drawing and only sizes the picture to its control.
    if (FInfo.Mode == spmRightGrace) {
        const QString AText = PreviewRightGraceText(FInfo);
        if (AText.isEmpty()) {
            imgPreview->SizePictureToControl();
        } else {
            TrecNbx4SymbolAttachText ARec;
            ARec.FontUsage = fuAttachText1;
            ARec.SetABCText(AText);
            // The lambda holds ARec by reference, so it must not be called after this block ends.
            DrawSymbolPreviewToImage(imgPreview, [&ARec] { return std::make_unique<TNbx4SymbolAttachText>(ARec); });
        }
    } else {
        const QString AText = PreviewABCText(FInfo);
        if (AText.isEmpty())
            imgPreview->SizePictureToControl();
        else
            DrawABCTextToImage_Fit(imgPreview, AText, QString(), nssNormal, false);
    }
    imgPreview->update();
}

bool ExecuteSelectPitches(TrecNbx4FormInfo_SelectPitches &AInfo)
{
    // An installed runner for this record type takes the place of the form, and its result is
    // returned as it is.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_SelectPitches>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx4FormSelectPitches>(AInfo);
}
