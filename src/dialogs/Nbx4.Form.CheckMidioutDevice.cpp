/*
 * Lays out a fixed-size window whose report is composed once, in the constructor, from a record
 * supplied by the caller. MemoLines turns that record into text and needs no window. The form
 * keeps its own copy of the record, because the button uses the link long after the constructor
 * has returned. ExecuteCheckMidioutDevice runs the form modally and ignores how it was closed.
 */
#include "Nbx4.Form.CheckMidioutDevice.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

QStringList TFormCheckMidioutDevice::MemoLines(const TrecNbx4CheckMidiOutLinks &ALinks)
{
    QStringList Lines {QStringLiteral("检测到的MIDI输出设备列表如下：")};
    Lines << ALinks.DeviceList << QString() << QStringLiteral("程序启动时打开默认的MIDI输出设备时结果如下：");
    // An empty message stands for success, so the report ends here. The advice about sound fonts
    // and ALSA is added only after a failure.
    if (ALinks.MessageForOpenMidi.isEmpty()) {
        Lines << QStringLiteral("正常.");
        return Lines;
    }
    // The message is cut at carriage returns and empty pieces are dropped: "a\r\rb" adds the two
    // lines a and b.
    Lines << ALinks.MessageForOpenMidi.split(u'\r', Qt::SkipEmptyParts) << QString()
          << QStringLiteral("没有MIDI输出设备或者打开MIDI输出设备出错，通常是因为系统缺少General MIDI音色库，"
                            "或者声音设置有误。请安装一个General MIDI音色库的软件包(例如 fluid-soundfont-gm)，"
                            "在系统的声音混合器中检查输出设备和音量；使用外部MIDI设备时，请确认ALSA音序器"
                            "(/dev/snd/seq)可用。")
          << QString();
    return Lines;
}

TFormCheckMidioutDevice::TFormCheckMidioutDevice(const TrecNbx4CheckMidiOutLinks &ALinks, QWidget *AParent)
    : TNbx4FormModal(AParent)
    , FLinks(ALinks)
{
    setObjectName(QStringLiteral("TFormCheckMidioutDevice"));
    setWindowTitle(QStringLiteral("检查播放无声问题"));
    setFixedSize(560, 400);
    btnCancel->hide();

    auto *Label1 = new QLabel(QStringLiteral("检查MIDI输出设备："), this);
    Label1->setGeometry(12, 10, 536, 20);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(12, 32, 536, 220);
    Memo1->setPlainText(MemoLines(ALinks).join(u'\n'));
    auto *Label2 = new QLabel(QStringLiteral("检查MIDI音量设定："), this);
    Label2->setGeometry(12, 262, 536, 20);
    auto *Label4 = new QLabel(QStringLiteral("打开外部播放器播放midi文件，看看有无声音:"), this);
    Label4->setGeometry(12, 290, 380, 24);
    sbtnOpenMidiFile = new QToolButton(this);
    sbtnOpenMidiFile->setObjectName(QStringLiteral("sbtnOpenMidiFile"));
    sbtnOpenMidiFile->setText(QStringLiteral("打开midi文件"));
    sbtnOpenMidiFile->setGeometry(400, 290, 148, 24);
    auto *Label3 = new QLabel(QStringLiteral("检查耳机、音箱是否插好。必要时重启电脑"), this);
    Label3->setGeometry(12, 326, 536, 20);
    btnOK->setGeometry(468, 362, 80, 28);

    connect(sbtnOpenMidiFile, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            // Calling an empty std::function throws, so without a link the click does nothing.
            if (FLinks.TestMidiFile) FLinks.TestMidiFile();
        });
    });
}

bool TFormCheckMidioutDevice::FormKeyDown(QKeyEvent *AKey)
{
    // Escape gives mrOk just as Enter does; Cancel is hidden in this window.
    if (AKey->key() == Qt::Key_Return || AKey->key() == Qt::Key_Enter || AKey->key() == Qt::Key_Escape) {
        done(mrOk);
        return true;
    }
    return false;
}

bool ExecuteCheckMidioutDevice(const TrecNbx4CheckMidiOutLinks &ALinks)
{
    TFormCheckMidioutDevice Form(ALinks);
    Form.ShowModal();
    return true;
}
