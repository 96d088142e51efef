#pragma once
// The pitch picker: the pitches of a note's left or right grace notes, of its chord, or a row of
// notes, picked from 35 note buttons (digits 1 to 7 in five octaves) or typed by the editor's note
// keys, Shift for a sharp and Ctrl for a flat, with a preview of the result.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Form.Modal.h"

#include <array>

class QLabel;
class QToolButton;
class TRkImage;

enum TSelectPitchesMode : uint8_t
{
    spmNormal,
    spmLeftGrace,
    spmRightGrace,
    spmChord
};

struct TrecNbx4FormInfo_SelectPitches
{
    TSelectPitchesMode Mode = spmNormal;
    TrecNbx4Pitch MainPitch;
    TNbx4PitchArray OldPitches;
    TNbx4PitchArray NewPitches;

    void SetToDefault() { *this = TrecNbx4FormInfo_SelectPitches(); }
};

class TNbx4FormSelectPitches : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormSelectPitches(QWidget *AParent = nullptr);

    // The caption by the mode; the dialog works on a copy of the record.
    void SetHMIFromInfo(const TrecNbx4FormInfo_SelectPitches &AInfo);
    // The picked pitches; in chord mode the chord's pitches as ChordPitches gives them.
    void GetInfoFromHMI(TrecNbx4FormInfo_SelectPitches &AInfo) const;
    // The pitches OK gives in chord mode: the picked ones, same-sounding ones once (the later kept)
    // unless the document allows them; none picked gives the main pitch alone.
    static TNbx4PitchArray ChordPitches(const TrecNbx4FormInfo_SelectPitches &AInfo);

    // The button of a digit (1..7) and octave (2 .. -2); none outside.
    QToolButton *NoteButton(int32_t ADigit, int32_t AOctave) const;
    // The picture of a note button: the digit with its octave dots (two, one or none above or
    // below), in the music font, at the device pixel ratio ADpr.
    static QImage NotePicture(int32_t ADigit, int32_t AOctave, qreal ADpr);

    // What the preview shows for a record: in normal mode the pitches as a row of notes, in grace
    // mode the grace group before the main pitch, in chord mode the chord OK writes (ChordPitches);
    // empty when there is nothing to show. The right grace's preview is an attached text, see PreviewRightGraceText.
    static QString PreviewABCText(const TrecNbx4FormInfo_SelectPitches &AInfo);
    // The right grace group's attached text: "{hyy:" + the pitches + "}"; empty without pitches.
    static QString PreviewRightGraceText(const TrecNbx4FormInfo_SelectPitches &AInfo);

    // The pitches picked so far.
    const TNbx4PitchArray &NewPitches() const { return FInfo.NewPitches; }

    QPushButton *btnClear = nullptr; // "清除"
    QLabel *lblNote = nullptr; // "说明"
    TRkImage *imgPreview = nullptr;

protected:
    // Backspace clears; a note key of the editor adds its pitch; Enter and Escape as the frame's.
    bool FormKeyDown(QKeyEvent *AKey) override;
    void RefreshPreview() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Adds the digit in the octave: sharp when exactly Shift is held, flat when exactly Ctrl.
    void AddPitch(TrecNbx4Pitch APitch, Qt::KeyboardModifiers AModifiers);
    void ClearPitches();

    TrecNbx4FormInfo_SelectPitches FInfo;
    // Rows of octaves 2, 1, 0, -1, -2; columns of digits 1..7.
    std::array<QToolButton *, 35> FNoteButtons {};
    // The modifiers of the last mouse release on a note button (a click reports none).
    Qt::KeyboardModifiers FClickModifiers;
};

bool ExecuteSelectPitches(TrecNbx4FormInfo_SelectPitches &AInfo);
