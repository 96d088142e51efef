/*
 * Edits four line-spacing values on a painted page whose gaps carry the value labels. The row
 * table cRows drives everything: paintEvent draws the rows and arrows from it, and GapMiddle gives
 * both the leader lines and the labels their height, so picture and labels stay aligned. Five
 * labels show four values, since the last two are kept equal by their Changed handlers. Nothing
 * here writes to the document; the result leaves through the record that GetInfoFromHMI fills.
 */
#include "Nbx4.Form.EditOptions_VertSpacing.h"

#include "Nbx4.Basic.Globals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_VertSpacing_Value::SetToDefault()
{
    VertSpacingParam = Nbx4Globals().DocOptions.Param_VertSpacing;
}

// ---- The illustration --------------------------------------------------------------------------

namespace {

// The size is fixed, and the labels are placed in the same pixels: the bands end at x = 180, the
// arrows stand at 192, and the labels run from 208 to 298, inside the 330 wide picture.
constexpr int32_t cPictureWidth = 330;
constexpr int32_t cPictureHeight = 300;
constexpr int32_t cBandLeft = 10;
constexpr int32_t cBandWidth = 170;

// The rows of the picture from top to bottom: what is drawn, its top and height.
enum TRowKind
{
    rkTitle,
    rkScore,
    rkLyric
};
struct TRow
{
    TRowKind Kind;
    int32_t Top, Height;
    const char16_t *Text;
};
// Gap i lies between rows i and i + 1, so six rows make five gaps. Inserting or moving a row
// shifts the gap numbers that the constructor hands to AddGap.
constexpr TRow cRows[] = {
    {rkTitle, 8, 36, u"标题"},
    {rkScore, 74, 22, u"1 2 3 5 | 6 5 3 -"},
    {rkLyric, 118, 16, u"歌 词 第 一 行"},
    {rkLyric, 150, 16, u"歌 词 第 二 行"},
    {rkScore, 192, 22, u"5 3 2 1 | 2 - - -"},
    {rkScore, 256, 22, u"3 5 6 1 | 5 - - -"},
};

} // namespace

TNbx4VertSpacingPicture::TNbx4VertSpacingPicture(QWidget *AParent)
    : QWidget(AParent)
{
    setFixedSize(cPictureWidth, cPictureHeight);
}

// AGap must be 0 to 4, because the row after it is read too. Gap 0 runs from 8 + 36 = 44 to 74, so
// its middle is 59; gap 4 runs from 214 to 256, middle 235.
int32_t TNbx4VertSpacingPicture::GapMiddle(int32_t AGap)
{
    const TRow &AAbove = cRows[AGap];
    const TRow &ABelow = cRows[AGap + 1];
    return (AAbove.Top + AAbove.Height + ABelow.Top) / 2;
}

void TNbx4VertSpacingPicture::paintEvent(QPaintEvent *)
{
    QPainter P(this);
    P.fillRect(rect(), Qt::white);
    P.setPen(QColor(160, 160, 160));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
    // rectangle is shrunk by one to keep the right and bottom edges visible.
    P.drawRect(rect().adjusted(0, 0, -1, -1));
    for (const TRow &R : cRows) {
        const QRect ABand(cBandLeft, R.Top, cBandWidth, R.Height);
        switch (R.Kind) {
        case rkTitle:
            P.fillRect(ABand, QColor(230, 236, 250));
            P.setPen(QColor(90, 110, 170));
            P.drawRect(ABand);
            break;
        case rkScore:
            P.fillRect(ABand, QColor(240, 240, 240));
            P.setPen(Qt::black);
            break;
        case rkLyric:
            P.setPen(QColor(30, 110, 30));
            break;
        }
        // Sets the text colour for every row, whatever pen the switch left behind; the title's
        // blue pen therefore colours only its frame.
        P.setPen(R.Kind == rkLyric ? QColor(30, 110, 30) : Qt::black);
        P.drawText(ABand, Qt::AlignCenter, QString::fromUtf16(R.Text));
    }
    // Each gap: a red double arrow from the bottom of one row to the top of the next, and a dashed
    // leader to where its value label sits.
    const int32_t AX = cBandLeft + cBandWidth + 12;
    // Stops one row early, as each pass reads the row below. For gap 0 the arrow goes from y = 44
    // to y = 74 and the leader runs at y = 59 from x = 192 to 206, two pixels short of the label.
    for (int32_t AGap = 0; AGap + 1 < int32_t(std::size(cRows)); ++AGap) {
        const int32_t AY1 = cRows[AGap].Top + cRows[AGap].Height;
        const int32_t AY2 = cRows[AGap + 1].Top;
        P.setPen(QPen(QColor(200, 0, 0), 1));
        P.drawLine(AX, AY1, AX, AY2);
        P.drawLine(AX - 4, AY1, AX + 4, AY1);
        P.drawLine(AX - 4, AY2, AX + 4, AY2);
        P.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
        P.drawLine(AX, GapMiddle(AGap), AX + 14, GapMiddle(AGap));
    }
}

// ---- The dialog -------------------------------------------------------------------------------

TNbx4FormEditOptions_VertSpacing::TNbx4FormEditOptions_VertSpacing(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_VertSpacing"));
    setWindowTitle(QStringLiteral("设置垂直定位(全局行距)"));

    imgIllustration = new TNbx4VertSpacingPicture;
    imgIllustration->setObjectName(QStringLiteral("imgIllustration"));
    const auto AddGap = [this](int32_t AGap, const char *AName) {
        // The label is a child of the picture, which is why its geometry below can be given in the
        // picture's own pixels.
        auto *AValue = new TNbx4ValueLabel(0.05f, 2, -TNbx4ValueLabel::NoBound, TNbx4ValueLabel::NoBound,
            imgIllustration);
        AValue->setObjectName(QString::fromLatin1(AName));
        // Subtracting 11, half the label's height of 22, centres it on the gap: for gap 0 it spans
        // y = 48 to 70.
        AValue->setGeometry(cBandLeft + cBandWidth + 28, TNbx4VertSpacingPicture::GapMiddle(AGap) - 11, 90, 22);
        // The members are looked up when the signal arrives, not when it is connected, so this
        // works although vlLyric_Score2 is created after vlLyric_Score.
        connect(AValue, &TNbx4ValueLabel::Changed, this, [this, AValue] {
            // Both labels of the lyric-to-score gap show the one value.
            if (AValue == vlLyric_Score) vlLyric_Score2->SetValue(vlLyric_Score->GetValue(0.0f));
            if (AValue == vlLyric_Score2) vlLyric_Score->SetValue(vlLyric_Score2->GetValue(0.0f));
        });
        return AValue;
    };
    vlTitleBlock_Score = AddGap(0, "vlTitleBlock_Score");
    vlScore_Lyric = AddGap(1, "vlScore_Lyric");
    vlLyric_Lyric = AddGap(2, "vlLyric_Lyric");
    vlLyric_Score = AddGap(3, "vlLyric_Score");
    vlLyric_Score2 = AddGap(4, "vlLyric_Score2");

    auto *gbNote = new QGroupBox(QStringLiteral("说明"));
    auto *mmoNote = new QPlainTextEdit(gbNote);
    mmoNote->setObjectName(QStringLiteral("mmoNote"));
    mmoNote->setReadOnly(true);
    mmoNote->setPlainText(QStringLiteral("调整“歌词行-乐谱行”\n参数的快捷键是：Alt\n+Shift+[以及Alt+Shift\n+] "
                                         "（标准模式以及排\n版模式下均可）。\n\n如果没有歌词，那么\n相邻乐谱行的间距受\n控"
                                         "于“歌词行-乐谱行”\n参数。"));
    mmoNote->setFixedWidth(150);
    (new QVBoxLayout(gbNote))->addWidget(mmoNote);

    auto *ALayout = new QVBoxLayout(this);
    auto *ATop = new QHBoxLayout;
    ATop->addWidget(imgIllustration);
    ATop->addWidget(gbNote);
    ALayout->addLayout(ATop);
    ALayout->addLayout(CreateButtonRow());
}

// Writes GapCoef_Lyric_Score to both of its labels, so they start equal; from then on the Changed
// handlers keep them so.
void TNbx4FormEditOptions_VertSpacing::SetValue(const TrecNbx4DocOptionsParam_VertSpacing &AValue)
{
    vlTitleBlock_Score->SetValue(AValue.GapCoef_TitleBlock_Score);
    vlScore_Lyric->SetValue(AValue.GapCoef_Score_Lyric);
    vlLyric_Lyric->SetValue(AValue.GapCoef_Lyric_Lyric);
    vlLyric_Score->SetValue(AValue.GapCoef_Lyric_Score);
    vlLyric_Score2->SetValue(AValue.GapCoef_Lyric_Score);
}

void TNbx4FormEditOptions_VertSpacing::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_VertSpacing &AInfo)
{
    SetValue(AInfo.Value.VertSpacingParam);
}

// What AInfo held on entry is overwritten here, unlike in the lyric dialog, which reads over the
// caller's record.
void TNbx4FormEditOptions_VertSpacing::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_VertSpacing &AInfo) const
{
    // From the document's values, each label parsed over its field.
    AInfo.SetToDefault();
    TrecNbx4DocOptionsParam_VertSpacing &V = AInfo.Value.VertSpacingParam;
    V.GapCoef_TitleBlock_Score = vlTitleBlock_Score->GetValue(V.GapCoef_TitleBlock_Score);
    V.GapCoef_Score_Lyric = vlScore_Lyric->GetValue(V.GapCoef_Score_Lyric);
    V.GapCoef_Lyric_Lyric = vlLyric_Lyric->GetValue(V.GapCoef_Lyric_Lyric);
    // Reading one label of the pair is enough only because an edit in vlLyric_Score2 is copied to
    // vlLyric_Score at once.
    V.GapCoef_Lyric_Score = vlLyric_Score->GetValue(V.GapCoef_Lyric_Score);
}

void TNbx4FormEditOptions_VertSpacing::btnDefaultClick()
{
    // A scratch record carries the factory values to the labels; the document's own spacing is not
    // touched.
    TrecNbx4FormInfo_EditOptions_VertSpacing_Value AValue;
    AValue.SetToDefault_Init();
    SetValue(AValue.VertSpacingParam);
}

bool ExecuteEditOptions_VertSpacing(TrecNbx4FormInfo_EditOptions_VertSpacing &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_VertSpacing>(AInfo);
}
