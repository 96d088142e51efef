// Draws the picture of the quick-start window: the program's first steps as short texts, each with the
// lines of music it speaks of set by the program's own score drawing. 700 pixels wide.
// Usage: make_quick_start <output.png>

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.GDIPlus.FontSubstitution.h"
#include "Nbx4.Resources.h"
#include "Nbx4.SimpleBuffer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
const int cWidth = 700;
const int cMargin = 28;

struct TStep
{
    QString Heading;
    QString Text;
    QString Voice; // lines of music shown under the text; empty for none
    // Read only when Voice is not empty; words without a voice would not be drawn.
    QString Words;
};

// A score of one short melody (lines ended with CR, as the score format has them).
QString ScoreText(const QString &AVoice, const QString &AWords)
{
    // The melody and words go in between fixed section headings; empty AWords leaves the .Words
    // section in place with nothing in it.
    QString AText = QStringLiteral(".Options\r\r.Fonts\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") + AVoice
        + QStringLiteral("\r\r.Words\r") + AWords + QStringLiteral("\r\r.Attachments\r\r.Page\r");
    return AText;
}

// The first system of the melody as the program draws it, cut to its ink.
QImage MusicPicture(const QString &AVoice, const QString &AWords)
{
    IGPGraphics AMeasure = std::make_shared<TGPGraphics>();
    AMeasure->SetPageUnit(UnitMillimeter);
    // Declared before the buffer, so it outlives it: the measuring graphics stays in force while
    // the score is built, drawn and destroyed.
    TNbx4CurrGraphicsGuard AGuard(AMeasure);
    TNbx4SimpleBuffer ABuffer(std::make_shared<TNbx4ABCBuffer>(ScoreText(AVoice, AWords)), nullptr);
    // A null picture is the sign for no music; DrawAll then draws nothing and adds no height for
    // it.
    if (ABuffer.GetPagesCount() <= 0) return {};
    // Converted to 32-bit pixels because the scan below reads each line as an array of QRgb.
    const QImage APage = ABuffer.Draw_PageToImage(0, 110.0f, false).convertToFormat(QImage::Format_RGB32);
    // Starts empty and grows to enclose every pixel darker than grey 200: black (0) counts, white
    // (255) and a light grey of 210 do not. The copy then adds 6 pixels on each side.
    QRect AInk;
    for (int y = 0; y < APage.height(); ++y) {
        const QRgb *ALine = reinterpret_cast<const QRgb *>(APage.constScanLine(y));
        for (int x = 0; x < APage.width(); ++x)
            if (qGray(ALine[x]) < 200) AInk |= QRect(x, y, 1, 1);
    }
    if (AInk.isEmpty()) return {};
    return APage.copy(AInk.adjusted(-6, -6, 6, 6));
}

QFont TextFont(int APixels, bool bBold)
{
    QFont AFont;
    // Families are tried in list order, so the general fallbacks serve only characters the
    // substitutes lack.
    AFont.setFamilies(GPFontSubstitutes(QStringLiteral("微软雅黑")) + GPFontFallbackFamilies());
    AFont.setPixelSize(APixels);
    AFont.setBold(bBold);
    return AFont;
}

const std::vector<TStep> &Steps()
{
    // Built once, on the first call, so the measuring and the drawing pass go through the same
    // steps.
    static const std::vector<TStep> ASteps {
        {QStringLiteral("第一步：新建或打开一首乐谱"),
            QStringLiteral("启动后，程序会打开上次的文档、练习曲或一个空白文档。用“文件”菜单可以新建文档、打开已有的乐谱，"
                           "或者从“示范曲谱”中挑一首来看看乐谱是怎样写成的。"),
            {}, {}},
        {QStringLiteral("第二步：用数字键输入音符"),
            QStringLiteral("在“乐谱”页的标准模式下，按1到7输入音符，按0输入休止符；一小节写满后按“;”插入小节线。"
                           "输入的音符出现在光标右侧，光标随之后移。"),
            QStringLiteral("1 2 3 4 | 5 5 5- | $(True)"), {}},
        {QStringLiteral("第三步：改变时值和高低音"),
            QStringLiteral("按“-”加增时线，按“/”加减时线，按“.”加附点，按“`”升高八度、Shift+“`”降低八度；Ctrl+上下方向键按半音移调。"
                           "下面的例子里有八分音符、附点和高音。"),
            QStringLiteral("5. 6_ 5 4 | 3 4 5- | 1' 7 6 5 | 1-- | $(True)"), {}},
        {QStringLiteral("第四步：写上歌词"),
            QStringLiteral("歌词写在音符下方，一字对一音。插入或删除音符时，歌词会按状态栏上的歌词锁定方式跟随移动。"),
            QStringLiteral("1 1 5 5 | 6 6 5- | $(True)"), QStringLiteral("W1(True)@1,1: 一 闪 一 闪 亮 晶 晶")},
        {QStringLiteral("第五步：保存、打印和导出"),
            QStringLiteral("按Ctrl+S保存文档。排好的乐谱可以打印，也可以导出为图片、PDF、Word文档或MIDI文件。"
                           "程序每隔约两分钟自动保存一份副本，意外退出后下次启动会自动载入。"),
            {}, {}},
        {QStringLiteral("遇到问题怎么办"),
            QStringLiteral("按Shift+F1打开窗口一侧的“操作指南”，可以按类别浏览，也可以搜索关键词；"
                           "“健康体检”会指出乐谱中不合规则的地方。"),
            {}, {}},
    };
    return ASteps;
}

// Draws the page; with no painter only measures. The height used.
int DrawAll(QPainter *P)
{
    // The running top edge of the next item. It must advance the same with and without a painter,
    // or the picture's height would not fit what is drawn; only painter calls may depend on P.
    int y = cMargin;
    const auto Text = [&](const QString &AText, const QFont &AFont, const QColor &AColor, int AAfter) {
        // The width is 700 - 2 * 28 = 644 pixels; the height is just a generous limit, so that
        // wrapping alone decides how much is needed.
        const QRect ABox(cMargin, y, cWidth - 2 * cMargin, 10000);
        QFontMetrics AMetrics(AFont);
        const QRect ANeeded = AMetrics.boundingRect(ABox, Qt::TextWordWrap, AText);
        if (P) {
            P->setFont(AFont);
            P->setPen(AColor);
            P->drawText(ABox, Qt::TextWordWrap, AText);
        }
        y += ANeeded.height() + AAfter;
    };
    Text(QStringLiteral("Numbrix 快速入门"), TextFont(30, true), QColor(40, 70, 120), 8);
    Text(QStringLiteral("五步写好第一首简谱"), TextFont(16, false), QColor(90, 90, 90), 20);
    for (const TStep &AStep : Steps()) {
        // For a step starting at y = 100 the bar covers 100 to 125, the heading box starts at 100
        // as well (102 - 2), and the text follows at 138.
        if (P) P->fillRect(QRect(cMargin, y, 6, 26), QColor(70, 130, 200));
        y += 2;
        const int ASaved = cMargin;
        (void)ASaved;
        const QRect AHeading(cMargin + 14, y - 2, cWidth, 30);
        if (P) {
            P->setFont(TextFont(20, true));
            P->setPen(QColor(30, 30, 30));
            P->drawText(AHeading, Qt::AlignLeft | Qt::AlignTop, AStep.Heading);
        }
        y += 36;
        Text(AStep.Text, TextFont(15, false), QColor(50, 50, 50), 12);
        if (!AStep.Voice.isEmpty()) {
            // Runs in both passes, since the height of the music is known only once it has been
            // drawn.
            QImage AMusic = MusicPicture(AStep.Voice, AStep.Words);
            // Only shrinks: music wider than 644 pixels is scaled down in proportion, narrower
            // music keeps its size. A null picture has width 0 and passes by.
            if (AMusic.width() > cWidth - 2 * cMargin)
                AMusic = AMusic.scaledToWidth(cWidth - 2 * cMargin, Qt::SmoothTransformation);
            if (!AMusic.isNull()) {
                if (P) {
                    P->drawImage(QPoint((cWidth - AMusic.width()) / 2, y), AMusic);
                    // The frame starts one pixel outside the picture: music 400 wide is drawn at x
                    // = 150, its frame begins at 149.
                    P->setPen(QColor(210, 210, 210));
                    P->drawRect(QRect((cWidth - AMusic.width()) / 2 - 1, y - 1, AMusic.width() + 1, AMusic.height() + 1));
                }
                y += AMusic.height() + 12;
            }
        }
        y += 18;
    }
    return y + cMargin;
}
} // namespace

int main(int argc, char *argv[])
{
    // Must precede the application object, which picks its platform when constructed. Offscreen
    // lets the tool run without a display; a value already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication AApp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    Nbx4_InitResources();
    // The measuring pass comes first because the image needs its height at creation.
    const int AHeight = DrawAll(nullptr);
    QImage APicture(cWidth, AHeight, QImage::Format_RGB32);
    APicture.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter P(&APicture);
        P.setRenderHint(QPainter::Antialiasing);
        P.setRenderHint(QPainter::TextAntialiasing);
        DrawAll(&P);
    }
    QSaveFile AOutput(QString::fromLocal8Bit(argv[1]));
    // The steps run in order and stop at the first failure. The target file is replaced only by
    // commit, so a failed encoding leaves an earlier picture as it was.
    if (!AOutput.open(QIODevice::WriteOnly) || !APicture.save(&AOutput, "PNG") || !AOutput.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
