#pragma once
// The ocarina fingering tool ("陶笛谱工具"): a small tool window that stays on top of the main
// window from start-up to the end of the program. It knows nothing of the score: its buttons and
// its colour box are posted to the main window, which adds, removes and changes the fingering marks
// of the selected notes.
//
//   a button   -> MyWM_TaoDiToolButtonClick (action 0-5, hole style + 256 x fingering)
//   a colour   -> MyWM_TaoDiColorButtonClick (0, opaque ARGB or 0 for "Auto")
//   hidden     -> MyWM_TaoDiToolFormHide

#include <QDialog>

#include <cstdint>

class QPushButton;
class QToolButton;
class TNbx4ColorBox;
class TRkRadioGroup;

// What a button of the tool asks for (the message's first parameter).
enum TNbx4TaoDiToolAction : int32_t
{
    tdtaAdd,
    tdtaDelete,
    tdtaEnlarge,
    tdtaNarrow,
    tdtaMoveUp,
    tdtaMoveDown
};

class TNbx4FormTaoDiTool : public QDialog
{
    Q_OBJECT

public:
    // A tool window of AParent that stays on top of it; hidden until shown.
    explicit TNbx4FormTaoDiTool(QWidget *AParent = nullptr);

    // The second parameter of a button's message: the hole style and fingering chosen now.
    int32_t StyleAndFinger() const;
    // The lines of the help box.
    static QStringList HelpLines();

    TRkRadioGroup *rdgStyle = nullptr; // "孔数": "12孔", "6孔"
    TRkRadioGroup *rdgFinger = nullptr; // "指法": "自动识别", "全按做1 (C)", "全按做5 (F)", "全按做4 (G)"
    QPushButton *btnAdd = nullptr; // "添加指法"
    QPushButton *btnDelete = nullptr; // "删除指法"
    QPushButton *btnEnlarge = nullptr; // "放大"
    QPushButton *btnNarrow = nullptr; // "缩小"
    QPushButton *btnMoveUp = nullptr; // "上移"
    QPushButton *btnMoveDown = nullptr; // "下移"
    TNbx4ColorBox *ColorBox = nullptr;
    QToolButton *sbtnHelp = nullptr; // "帮 助"

protected:
    void hideEvent(QHideEvent *AEvent) override;

private:
    void ButtonClick(TNbx4TaoDiToolAction AAction);
    void ColorBoxChange();
};
