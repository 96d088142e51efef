/*
 * Shows the findings of the score's rules check as a list, with a count, a score and a short
 * verdict above it. UpdateHealthCheckupWindow runs the check and then has the form read the
 * report, while changing the check type only reads the report again. The form stores no buffer
 * pointer but asks FGetBuffer at each use, so it follows a buffer that is replaced or gone. A
 * double-click sends the list row back to the buffer to learn which finding it stands for.
 */
#include "Nbx4.Form.HealthCheckup.h"

#include "MyUtils.RadioGroup.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TFormNbx4HealthCheckup::TFormNbx4HealthCheckup(TNbx4GetSimpleBufferFunc AGetBuffer, QWidget *AParent)
    : QWidget(AParent)
    , FGetBuffer(std::move(AGetBuffer))
{
    // This must come before setWindowFlags, which replaces whatever flags were set up to then.
    TNbx4HMICommon::GeneralSetupForCreatingModalForm(this);
    // The window lives inside the side panel: no frame of its own.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("FormNbx4HealthCheckup"));
    setWindowTitle(QStringLiteral("健康体检"));

    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);

    auto *AGroupResult = new QGroupBox(QStringLiteral("结果 (仅供参考)"), this);
    auto *AResult = new QGridLayout(AGroupResult);
    QFont ABig = font();
    ABig.setPixelSize(24);
    ABig.setBold(true);
    const auto BigLabel = [&](const char *AName) {
        auto *ALabel = new QLabel(AGroupResult);
        ALabel->setObjectName(QString::fromLatin1(AName));
        ALabel->setFont(ABig);
        ALabel->setAlignment(Qt::AlignCenter);
        return ALabel;
    };
    AResult->addWidget(new QLabel(QStringLiteral("问题数量："), AGroupResult), 0, 0, Qt::AlignCenter);
    AResult->addWidget(new QLabel(QStringLiteral("疾病指数："), AGroupResult), 0, 1, Qt::AlignCenter);
    lblItemCount = BigLabel("lblItemCount");
    lblScores = BigLabel("lblScores");
    AResult->addWidget(lblItemCount, 1, 0);
    AResult->addWidget(lblScores, 1, 1);
    lblShortDesctription = new QLabel(AGroupResult);
    lblShortDesctription->setObjectName(QStringLiteral("lblShortDesctription"));
    lblShortDesctription->setAlignment(Qt::AlignCenter);
    lblShortDesctription->setWordWrap(true);
    AResult->addWidget(lblShortDesctription, 2, 0, 1, 2);
    ALayout->addWidget(AGroupResult);

    auto *AGroupDetails = new QGroupBox(QStringLiteral("明细"), this);
    auto *ADetails = new QVBoxLayout(AGroupDetails);
    rdgCheckType = new TRkRadioGroup(QString(), AGroupDetails);
    rdgCheckType->setObjectName(QStringLiteral("rdgCheckType"));
    // The position of a caption is the type number given to the buffer, from 0 for the first to 3
    // for the last, so the order must match the buffer's check types.
    rdgCheckType->SetItems({QStringLiteral("标题"), QStringLiteral("旋律"), QStringLiteral("歌词"), QStringLiteral("排版")});
    rdgCheckType->SetColumns(4);
    rdgCheckType->SetItemIndex(0);
    ADetails->addWidget(rdgCheckType);
    auto *AGroupReport = new QGroupBox(QStringLiteral("报告 (双击可跳转)"), AGroupDetails);
    auto *AReport = new QVBoxLayout(AGroupReport);
    lbResult = new QListWidget(AGroupReport);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    lbResult->setMinimumHeight(220);
    AReport->addWidget(lbResult);
    ADetails->addWidget(AGroupReport);
    ALayout->addWidget(AGroupDetails);

    // Connected after the preset of item 0, so creating the form reads no report; the fields stay
    // empty until SetHMIFromInfo is called.
    connect(rdgCheckType, &TRkRadioGroup::Click, this, &TFormNbx4HealthCheckup::SetHMIFromInfo);
    connect(lbResult, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *AItem) { lbResultDblClick(lbResult->row(AItem)); });
}

void TFormNbx4HealthCheckup::SetHMIFromInfo()
{
    // Everything is emptied before the buffer is looked up, so that without a buffer no results of
    // an earlier score remain on show.
    lbResult->clear();
    lblItemCount->clear();
    lblScores->clear();
    lblShortDesctription->clear();
    const TNbx4SimpleBuffer *ABuffer = SimpleBuffer();
    if (!ABuffer) return;
    // Rows must stay in the order the buffer gives them: lbResultDblClick passes the row number
    // back as the report line, so sorting or filtering the list would pick other findings.
    lbResult->addItems(ABuffer->HealthCheckup_GetResultStringsFromType(rdgCheckType->GetItemIndex()));
    int32_t ACount = 0, AScore = 0;
    QString AVerdict;
    // No check type goes in here, so switching the type changes the list but not these totals.
    ABuffer->HealthCheckup_GetAllItemsCountAndScores(ACount, AScore, AVerdict);
    lblItemCount->setText(QString::asprintf("%d", ACount));
    lblScores->setText(QString::asprintf("%d", AScore));
    lblShortDesctription->setText(AVerdict);
}

void TFormNbx4HealthCheckup::lbResultDblClick(int32_t ALine)
{
    const TNbx4SimpleBuffer *ABuffer = SimpleBuffer();
    if (!ABuffer || ALine < 0) return;
    // Both start as "nothing found", so a line for which the buffer fills in no finding ends at
    // the test below and posts nothing.
    int32_t AItemIndex = -1;
    TNbx4RulesCheckResult_ErrorID AID = rcreNone;
    ABuffer->HealthCheckup_GetItemClickedInfoFromType(rdgCheckType->GetItemIndex(), ALine, AItemIndex, AID);
    if (AID == rcreNone || AItemIndex < 0) return;
    // The service may be unset, in which case the double-click does nothing.
    if (const auto &APost = Nbx4Globals().Services.PostToMainWindow)
        APost(Nbx4MsgNumber(TNbx4WindowMessage::MyWMProc_HealthCheckupForm_ItemClicked), int32_t(AID), AItemIndex);
}

void UpdateHealthCheckupWindow(TFormNbx4HealthCheckup *AForm)
{
    // The check has to precede the fill, which only reads the report. Without a buffer the check
    // is skipped, but the fill still runs and empties the window.
    if (!AForm) return;
    // The checks that a build leaves out (they cost time) run here, on the buffer as it stands.
    if (TNbx4SimpleBuffer *ABuffer = AForm->SimpleBuffer()) ABuffer->RulesCheck(false);
    AForm->SetHMIFromInfo();
    AForm->update();
}
