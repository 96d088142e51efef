/*
 * Shows a start window with a random tip, links to recent and demonstration files, and figures on
 * the use of the program. The constructor builds the frame and picks the tip; BuildFileLists and
 * FillAchievements then add the contents before the window is shown. The links, file rows, close
 * button and keys all end in CloseWith, which stores what was chosen and closes the window, and
 * ExecuteStartWork passes that on to its caller.
 */
#include "Nbx4.Form.StartWork.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Basic.UsageInfo.h"
#include "Nbx4.Form.OperatingInstruction.h"
#include "Nbx4.GDIPlus.FontSubstitution.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace {

// Replaces the global generator for every window of this kind while it is set; null means the
// global one. It is not owned, so it has to outlive its use here.
QRandomGenerator *GTipRandom = nullptr;

// A line holding nothing but characters up to code 32.
bool IsBlankLine(const QString &ALine)
{
    // Code 32 is the space, so tabs and control characters count as blank too. An empty line never
    // enters the loop and is blank as well.
    for (const QChar C : ALine)
        if (C.unicode() > 32) return false;
    return true;
}

// A time stored as days since 1899-12-30 (local time).
QDateTime DateTimeFromDays(double ADays)
{
    // NaN or infinity cannot be turned into a day number, so the present time stands in.
    if (!std::isfinite(ADays)) return QDateTime::currentDateTime();
    // Rounding down keeps the time of day positive for negative values too: 2.5 is 1900-01-01
    // 12:00, and -1.25 splits into -2 and 0.75, which is 1899-12-28 18:00.
    const double AWhole = std::floor(ADays);
    const int ADayMs = int(std::llround((ADays - AWhole) * 86400000.0));
    // The milliseconds are added to midnight rather than made into a QTime, because rounding can
    // give the full 86400000, which has to carry over to the next day.
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(AWhole)), QTime(0, 0)).addMSecs(ADayMs);
}

// A font of the given Windows family at a pixel size, through the substitutes of this desktop.
QFont PixelFont(const QString &AFamily, int APixelSize)
{
    QFont AFont(AFamily);
    // Qt tries the families in order: the requested one, its substitutes, then the general
    // fallbacks.
    QStringList AFamilies {AFamily};
    AFamilies += GPFontSubstitutes(AFamily);
    AFamilies += GPFontFallbackFamilies();
    AFont.setFamilies(AFamilies);
    AFont.setPixelSize(APixelSize);
    return AFont;
}

// An achievement picture: ACaption at the top-left in small grey letters, AValue large and blue,
// centred on one line.
QPixmap AchievementPicture(const QString &ACaption, const QString &AValue)
{
    // The size is that of imgScore and imgLevel, so the picture fills its label exactly. A new
    // QImage has undefined pixels, hence the fill before drawing.
    QImage APicture(105, 62, QImage::Format_ARGB32);
    APicture.fill(Qt::white);
    QPainter APainter(&APicture);
    APainter.setRenderHint(QPainter::TextAntialiasing);
    const QRect ARect(0, 0, APicture.width(), APicture.height());
    APainter.setFont(PixelFont(QStringLiteral("Arial"), 11));
    APainter.setPen(QColor(128, 128, 128));
    APainter.drawText(ARect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ACaption);
    APainter.setFont(PixelFont(QStringLiteral("Arial"), 30));
    APainter.setPen(QColor(0, 0, 255));
    APainter.drawText(ARect, Qt::AlignCenter | Qt::TextSingleLine, AValue);
    // The painter has to let go of the image before it is converted.
    APainter.end();
    return QPixmap::fromImage(APicture);
}

QLabel *AddLabelAt(QWidget *AParent, const QString &ACaption, int x, int y)
{
    auto *ALabel = new QLabel(ACaption, AParent);
    // Captions can be file names, and as plain text they are shown literally even when they look
    // like markup.
    ALabel->setTextFormat(Qt::PlainText);
    ALabel->move(x, y);
    ALabel->adjustSize();
    return ALabel;
}

} // namespace

QLabel *Nbx4CreateLinkLabel(QWidget *AParent, const QString &ACaption, std::function<void()> AOnClick)
{
    // A link needs a target to be followed; the click itself is what counts.
    auto *ALabel = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(ACaption.toHtmlEscaped()), AParent);
    ALabel->setTextFormat(Qt::RichText);
    ALabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // With external links off, QLabel emits linkActivated instead of opening the target itself.
    // The caption is escaped above because this label, unlike those of AddLabelAt, is rich text.
    ALabel->setOpenExternalLinks(false);
    ALabel->setCursor(Qt::PointingHandCursor);
    QObject::connect(ALabel, &QLabel::linkActivated, ALabel, [AOnClick](const QString &) {
        if (AOnClick) AOnClick();
    });
    ALabel->adjustSize();
    return ALabel;
}

// ---- The window ----------------------------------------------------------------------------------

TNbx4FormStartWork::TNbx4FormStartWork(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("Nbx4FormStartWork"));
    setWindowTitle(QStringLiteral("开始工作"));
    // A tool window that stays above the other windows.
    setWindowFlag(Qt::Tool, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(725, 519);
    // The window is closed by its own button, links and keys, so the two buttons of the base class
    // stay hidden.
    btnOK->hide();
    btnCancel->hide();

    // Left: the tip.
    AddLabelAt(this, QStringLiteral("日积月累："), 8, 10);
    memTips = new QPlainTextEdit(this);
    memTips->setObjectName(QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    memTips->setFrameShape(QFrame::NoFrame);
    memTips->setGeometry(8, 48, 209, 463);

    // Middle: the file lists, in a panel that scrolls when its rows run past its height.
    lblRecentFiles = AddLabelAt(this, QStringLiteral("最近打开的文档："), 229, 10);
    QFont AHeaderFont = lblRecentFiles->font();
    AHeaderFont.setBold(true);
    lblRecentFiles->setFont(AHeaderFont);
    lblRecentFiles->adjustSize();
    PnlRecentFiles = new QScrollArea(this);
    PnlRecentFiles->setObjectName(QStringLiteral("PnlRecentFiles"));
    PnlRecentFiles->setGeometry(229, 54, 310, 457);
    PnlRecentFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PnlRecentFiles->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content follows the width of the panel; its height is held up by the minimum that
    // BuildFileLists sets, and that is what makes the panel scroll.
    PnlRecentFiles->setWidgetResizable(true);
    FRecentFilesContent = new QWidget;
    FRecentFilesContent->setObjectName(QStringLiteral("PnlRecentFilesContent"));
    PnlRecentFiles->setWidget(FRecentFilesContent);

    // Right: close, the two actions and the achievements.
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setGeometry(571, 10, 126, 30);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseWith(fiswrvtNone, 0); });

    auto *grpActions = new QGroupBox(this);
    grpActions->setObjectName(QStringLiteral("grpActions"));
    grpActions->setGeometry(551, 54, 166, 84);
    lblNewFile = Nbx4CreateLinkLabel(grpActions, QStringLiteral("新建文档"), [this] { CloseWith(fiswrvtNew, 0); });
    lblNewFile->setObjectName(QStringLiteral("lblNewFile"));
    lblNewFile->move(24, 20);
    lblOpenFile = Nbx4CreateLinkLabel(grpActions, QStringLiteral("打开文档"), [this] { CloseWith(fiswrvtOpen, 0); });
    lblOpenFile->setObjectName(QStringLiteral("lblOpenFile"));
    lblOpenFile->move(24, 50);

    auto *grpAchievements = new QGroupBox(QStringLiteral("成就"), this);
    grpAchievements->setObjectName(QStringLiteral("grpAchievements"));
    grpAchievements->setGeometry(551, 150, 166, 361);
    // Adds one row, with the caption at x = 10 and an empty value label from 76 to 160, inside the
    // group's width of 166. FillAchievements puts the text in later.
    const auto AddValue = [grpAchievements](const char16_t *ACaption, const char *AName, int y) {
        const QLabel *ACaptionLabel = AddLabelAt(grpAchievements, QString::fromUtf16(ACaption), 10, y);
        QLabel *AValue = AddLabelAt(grpAchievements, QString(), 76, y);
        AValue->setObjectName(QString::fromLatin1(AName));
        // As tall as its caption: the value is set later, and an empty label is only as tall as a
        // line of Latin text.
        AValue->setFixedSize(84, ACaptionLabel->height());
        return AValue;
    };
    lblFirstStart = AddValue(u"初次邂逅：", "lblFirstStart", 28);
    lblUsedHours = AddValue(u"亲密接触：", "lblUsedHours", 54);
    lblNoteCount = AddValue(u"心随音动：", "lblNoteCount", 80);
    imgScore = new QLabel(grpAchievements);
    imgScore->setObjectName(QStringLiteral("imgScore"));
    imgScore->setGeometry(30, 120, 105, 62);
    imgLevel = new QLabel(grpAchievements);
    imgLevel->setObjectName(QStringLiteral("imgLevel"));
    imgLevel->setGeometry(30, 200, 105, 62);

    tmrBringToFront = new QTimer(this);
    // Only the interval is set here; the timer does not run until EnableBringToFrontTimer starts
    // it.
    tmrBringToFront->setInterval(3000);
    connect(tmrBringToFront, &QTimer::timeout, this, [this] {
        if (!isVisible()) return;
        raise();
        activateWindow();
    });

    // The three steps depend on each other: the ranges are line numbers in FTipStrings, and
    // ShowRandomTip reads both. A later change to the strings would need the ranges built anew.
    FTipStrings = LoadStringsOfOperatingInstruction();
    FTipItemRangeArray = GetTipItemRangeArray(FTipStrings);
    ShowRandomTip();
}

std::vector<TrecNbx4RangeOfTips> TNbx4FormStartWork::GetTipItemRangeArray(const QStringList &ALines)
{
    std::vector<TrecNbx4RangeOfTips> AResult;
    TrecNbx4RangeOfTips ARange;
    const int32_t ACount = int32_t(ALines.size());
    int32_t i = 0;
    while (i < ACount) {
        const QString &ALine = ALines[i];
        // A block opened by "***" takes three lines, which are skipped together and start no tip.
        if (ALine.startsWith(QStringLiteral("***"))) {
            i += 3;
        } else if (ALine.startsWith(QStringLiteral("---"))) {
            // The item's marker, caption and closing marker; a range still open here ran into this
            // item without a blank line and is dropped.
            ARange = {i, 3};
            i += 3;
        } else if (IsBlankLine(ALine)) {
            // Further blank lines find a length of 0 and add nothing.
            if (ARange.Len > 0) AResult.push_back(ARange);
            ARange = {};
            i += 1;
        } else {
            if (ARange.Len > 0) {
                ARange.Len += 1;
                if (i + 1 == ACount) {
                    AResult.push_back(ARange);
                    break;
                }
            }
            i += 1;
        }
    }
    return AResult;
}

void TNbx4FormStartWork::SetTipRandomGenerator(QRandomGenerator *AGenerator)
{
    GTipRandom = AGenerator;
}

void TNbx4FormStartWork::ShowRandomTip()
{
    memTips->clear();
    // Without items there is no valid index to draw, and the box stays empty.
    if (FTipItemRangeArray.empty()) return;
    QRandomGenerator *ARandom = GTipRandom ? GTipRandom : QRandomGenerator::global();
    // bounded gives 0 up to the count less one, so each draw is a valid index.
    const int32_t AIndex = int32_t(ARandom->bounded(quint32(FTipItemRangeArray.size())));
    const TrecNbx4RangeOfTips &ARange = FTipItemRangeArray[AIndex];
    // The range starts at the opening marker, so the marker lines and the caption are shown with
    // the text. The second test keeps a range from reading past the end of the strings.
    for (int32_t i = ARange.Start; i < ARange.Start + ARange.Len && i < FTipStrings.size(); ++i)
        memTips->appendPlainText(FTipStrings[i]);
    // Appending can leave a long tip scrolled to its end; with the cursor at the start the first
    // line is in view.
    memTips->moveCursor(QTextCursor::Start);
}

// Puts a number at the left edge and the entry at x = 30. AType and AData are captured by value
// and become the window's return value when the entry is clicked. The number has at least two
// digits: 3 gives "#03".
void TNbx4FormStartWork::AddFileRow(int32_t AY, int32_t ANumber, const QString &ACaption, const QString &AHint,
    bool bExists, TNbx4FormInfo_StartWork_ReturnValueType AType, int32_t AData, const QString &AName)
{
    QLabel *ANo = AddLabelAt(FRecentFilesContent, QString::asprintf("#%.2d", ANumber), 0, AY);
    ANo->setObjectName(AName + QStringLiteral("_No"));
    QLabel *AEntry = nullptr;
    // A file that does not exist keeps its row and number but becomes a greyed plain label, which
    // cannot be clicked.
    if (bExists) {
        AEntry = Nbx4CreateLinkLabel(FRecentFilesContent, ACaption, [this, AType, AData] { CloseWith(AType, AData); });
    } else {
        AEntry = AddLabelAt(FRecentFilesContent, ACaption, 30, AY);
        AEntry->setEnabled(false);
    }
    AEntry->setObjectName(AName);
    AEntry->setToolTip(AHint);
    AEntry->move(30, AY);
}

void TNbx4FormStartWork::BuildFileLists(const QStringList &ARecentFiles, const TNbx4RecentFileCaptionFunc &AGetCaption)
{
    const int32_t n = int32_t(ARecentFiles.size());
    for (int32_t k = 0; k < n; ++k) {
        const QString &AFileName = ARecentFiles[k];
        const bool bExists = QFileInfo(AFileName).isFile();
        // A missing file is shown by the name stored in the list, and AGetCaption is not called
        // for it. For an existing file an empty AGetCaption falls back on the bare file name.
        const QString ACaption = !bExists ? AFileName
            : AGetCaption                 ? AGetCaption(AFileName)
                                          : QFileInfo(AFileName).fileName();
        // The data is the position in ARecentFiles, missing files included, so the caller can use
        // it as an index into the same list.
        AddFileRow(RowHeight * k, k + 1, ACaption, ACaption, bExists,
            fiswrvtRecentFiles, k, QStringLiteral("RecentFile_%1").arg(k));
    }

    // One row's height is left free below the last recent file. With an empty list the heading
    // stands one row down from the top.
    lblDemoSongs = AddLabelAt(FRecentFilesContent, QStringLiteral("练习曲、示范曲："), 0, RowHeight * n + RowHeight);
    lblDemoSongs->setObjectName(QStringLiteral("lblDemoSongs"));
    lblDemoSongs->setFont(lblRecentFiles->font());
    lblDemoSongs->adjustSize();

    int32_t AY = RowHeight * n + 48;
    int32_t ANumber = 0;
    for (const QString &AEntry : DemoFiles_GetList()) {
        // Separators take neither a row nor a number: in a list of A, separator, B, the entry B is
        // shown as "#02" and returns 1. Whoever resolves the returned number has to skip
        // separators in the same way.
        if (AEntry == QString::fromUtf16(Nbx4DemoFiles_Separator)) continue;
        const QString AFileName = DemoFiles_GetFullFileName(AEntry);
        AddFileRow(AY, ANumber + 1, AEntry + QStringLiteral(".nbxabc"), QDir::toNativeSeparators(AFileName),
            QFileInfo(AFileName).isFile(), fiswrvtDemoSongs, ANumber, QStringLiteral("DemoSong_%1").arg(ANumber));
        AY += RowHeight;
        ++ANumber;
    }
    // The rows keep their places; the panel scrolls once they run past its height.
    FRecentFilesContent->setMinimumHeight(AY);
}

void TNbx4FormStartWork::FillAchievements()
{
    const TrecNbx4UsageInfo AUsage = GetUsageInfo();
    lblFirstStart->setText(TRkMyUtilsWindows::Time_DisplayDaySpan(DateTimeFromDays(AUsage.FirstStartTime)));
    // Minutes become hours with one decimal: 90 is shown as 1.5.
    lblUsedHours->setText(QString::asprintf("%.1f", AUsage.UsedMinutes / 60.0) + QStringLiteral("小时"));
    lblNoteCount->setText(QString::number(AUsage.NoteCount) + QStringLiteral("次"));
    imgScore->setPixmap(AchievementPicture(QStringLiteral("积分:"), QString::number(GetUsageScore())));
    imgLevel->setPixmap(AchievementPicture(QStringLiteral("等级:"), GetUsageLevelText()));
}

void TNbx4FormStartWork::EnableBringToFrontTimer()
{
    // Started on request rather than in the constructor, so a window that is merely built does not
    // keep pulling itself to the front.
    tmrBringToFront->start();
}

bool TNbx4FormStartWork::FormKeyDown(QKeyEvent *AKey)
{
    switch (AKey->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Enter does the same as Escape and the close button: it leaves without an action and does
        // not follow any link.
        CloseWith(fiswrvtNone, 0);
        return true;
    default:
        return false;
    }
}

void TNbx4FormStartWork::CloseWith(TNbx4FormInfo_StartWork_ReturnValueType AType, int32_t AData)
{
    // Stored before done, because ExecuteStartWork reads it as soon as ShowModal returns. The
    // result is mrOk even for fiswrvtNone.
    FReturnValue.Initialize(AType, AData);
    done(mrOk);
}

bool ExecuteStartWork(TNbx4FormInfo_StartWork &AInfo)
{
    TNbx4FormStartWork AForm;
    // A null list of recent files counts as empty, and the demonstration files are still listed.
    AForm.BuildFileLists(AInfo.RecentFiles ? *AInfo.RecentFiles : QStringList(), AInfo.GetRecentFileCaption);
    AForm.FillAchievements();
    AForm.EnableBringToFrontTimer();
    // True means only that the window was closed through CloseWith; the caller has to look at the
    // type in ReturnValue to learn whether anything was chosen. On false AInfo is left as it was.
    if (AForm.ShowModal() != mrOk) return false;
    AInfo.ReturnValue = AForm.ReturnValue();
    return true;
}
