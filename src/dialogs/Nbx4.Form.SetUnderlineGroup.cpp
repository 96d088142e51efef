/*
 * Translates between beam-group patterns and the entries of a radio group, and previews the chosen
 * entry. The entry's index ties everything together: the captions, the patterns and the preview's
 * join table must stay in the same order. SetHMIFromInfo looks up the entry of the incoming
 * pattern, a click redraws the preview from the index, and GetInfoFromHMI turns the index back
 * into a pattern.
 */
#include "Nbx4.Form.SetUnderlineGroup.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"

#include <QPushButton>

#include <algorithm>

std::vector<int32_t> GetUnderlineGroupPattern(int32_t AIndex)
{
    // Entries 0 to 3 are eight equal counts: index 2 gives eight 3s. The round brackets matter, as
    // braces would make a vector of the two numbers.
    if (AIndex >= 0 && AIndex <= 3) return std::vector<int32_t>(8, AIndex + 1);
    static const std::vector<int32_t> cRows[10] = {
        {3, 2}, {2, 3}, {1, 4}, {4, 1}, {1, 2, 2}, {2, 2, 1}, {3, 4}, {4, 3}, {3, 2, 2}, {2, 2, 3}};
    // The uneven patterns start at entry 4, so entry 10 is cRows[6], {3, 4}.
    if (AIndex >= 4 && AIndex <= 13) return cRows[AIndex - 4];
    return {};
}

// The length decides which entries are tried, so {2, 2, 2} finds nothing and gives 255, while {2,
// 2, 2, 2} gives 1. Turning that 1 back into a pattern yields eight 2s, so the length is not kept
// over a round trip. 255 lies outside the entries, and GetUnderlineGroupPattern and PreviewABCText
// both answer it with an empty result.
int32_t FindUnderlineGroupPattern(const std::vector<int32_t> &AUnderlineGroup)
{
    const size_t N = AUnderlineGroup.size();
    if (N == 2 || N == 3) {
        for (int32_t i = 4; i <= 13; ++i)
            if (GetUnderlineGroupPattern(i) == AUnderlineGroup) return i;
    } else if (N >= 4) {
        const int32_t First = AUnderlineGroup.front();
        if (First >= 1 && First <= 4
            && std::all_of(AUnderlineGroup.begin(), AUnderlineGroup.end(), [First](int32_t G) { return G == First; }))
            return First - 1;
    }
    return 255;
}

namespace {
// Per entry, for the four eighths and then the six sixteenths: True joins the note to the next
// (Connect), False ends its beam group (Unconnect).
constexpr bool C = true, U = false;
// One row per radio entry. The ten notes last 4 + 6 / 2 = 7 eighths. Row 10 (3+4) ends a group at
// column 2, after three eighths, and at column 9, after one eighth and six sixteenths, which make
// four.
constexpr bool cConnect[14][10] = {
    {U, U, U, U, C, U, C, U, C, U},
    {C, U, C, U, C, C, C, U, C, C},
    {C, C, U, C, C, C, C, U, C, C},
    {C, C, C, U, C, C, C, U, C, C},
    {C, C, U, C, C, U, C, C, C, C},
    {C, U, C, C, C, U, C, C, C, C},
    {U, C, C, C, C, U, C, C, C, C},
    {C, C, C, U, C, U, C, C, C, C},
    {U, C, U, C, C, U, C, C, C, C},
    {C, U, C, U, C, U, C, C, C, C},
    {C, C, U, C, C, C, C, C, C, U},
    {C, C, C, U, C, C, C, C, C, U},
    {C, C, U, C, C, U, C, C, C, U},
    {C, U, C, U, C, U, C, C, C, U},
};
} // namespace

TFormNbx4SetUnderlineGroup::TFormNbx4SetUnderlineGroup(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TFormNbx4SetUnderlineGroup"));
    setWindowTitle(QStringLiteral("设置特殊拍子的减时线连接"));
    setFixedSize(520, 330);

    rdgPattern = new TRkRadioGroup(QStringLiteral("拍子"), this);
    rdgPattern->setObjectName(QStringLiteral("rdgPattern"));
    // The order is that of GetUnderlineGroupPattern and cConnect; a caption moved here alone would
    // give another pattern.
    rdgPattern->SetItems({u"全1 (8th)"_qs, u"全2 (4th)"_qs, u"全3 (4thDot)"_qs, u"全4 (2th)"_qs, u"5/8 (3+2)"_qs,
        u"5/8 (2+3)"_qs, u"5/8 (1+4)"_qs, u"5/8 (4+1)"_qs, u"5/8 (1+2+2)"_qs, u"5/8 (2+2+1)"_qs, u"7/8 (3+4)"_qs,
        u"7/8 (4+3) "_qs, u"7/8 (3+2+2)"_qs, u"7/8 (2+2+3) "_qs});
    rdgPattern->SetColumns(3);
    rdgPattern->setGeometry(8, 8, 504, 150);
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 166, 504, 120);
    imgPreview->SizePictureToControl();
    btnOK->setGeometry(346, 296, 80, 26);
    btnCancel->setGeometry(432, 296, 80, 26);

    connect(rdgPattern, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

QString TFormNbx4SetUnderlineGroup::PreviewABCText(int32_t AIndex)
{
    if (AIndex < 0 || AIndex > 13) return QString();
    QString Result = QStringLiteral("| ");
    for (int32_t i = 0; i < 10; ++i) {
        Result += i < 4 ? u"X_"_qs : u"X__"_qs;
        // The option is written directly after the note it applies to.
        Result += cConnect[AIndex][i] ? u"{C:2.0,All,Connect}"_qs : u"{C:2.0,All,Unconnect}"_qs;
    }
    return Result + u" |"_qs;
}

void TFormNbx4SetUnderlineGroup::SetHMIFromInfo(const TrecNbx4FormInfo_SetUnderlineGroup &AInfo)
{
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgPattern, FindUnderlineGroupPattern(AInfo.AUnderlineGroup));
    RefreshPreview();
}

void TFormNbx4SetUnderlineGroup::GetInfoFromHMI(TrecNbx4FormInfo_SetUnderlineGroup &AInfo) const
{
    AInfo.AUnderlineGroup = GetUnderlineGroupPattern(rdgPattern->GetItemIndex());
}

void TFormNbx4SetUnderlineGroup::RefreshPreview()
{
    DrawABCTextToImage(imgPreview, PreviewABCText(rdgPattern->GetItemIndex()), QString(), 1.0f, false, nssNormal, false);
    imgPreview->update();
}

bool ExecuteSetUnderlineGroup(TrecNbx4FormInfo_SetUnderlineGroup &AInfo)
{
    // An installed runner takes over the record and its answer is returned; the form is not
    // created then.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_SetUnderlineGroup>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TFormNbx4SetUnderlineGroup>(AInfo);
}
