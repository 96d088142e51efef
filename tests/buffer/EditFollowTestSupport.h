#pragma once
// A small song for the tests of attachment edits and of lyrics following the melody: two lines,
// every note and barline with a locked advance width so that positions do not shift when the text
// around changes, a Chinese verse from the first note and an English verse that starts in the
// middle of the first line, and attachments of several kinds. Basic indexes:
//
//   line 1:  0:1  1:2  2:3  3:5  4:|  5:6  6:5  7:3  8:2  9:|  10:Return
//   line 2:  11:1 12:2 13:3 14:3 15:|  16:5 17:3 18:2 19:1 20:|
//
// Verse 1 lies on 0 1 2 3 6 7 8 11 (the skip run after 和 passes over 5), verse 2 on 6 7 8 11 13 14
// (the run after day passes over 12). The attachments hang on 4 (a barline), 5, 6, 7 and 9.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.Globals.h"

#include <QStringList>

// Every blank-separated symbol of a melody line but a Return gets a locked advance width.
inline QString Nbx4LockedMelody(const QString &AMelody)
{
    QStringList Symbols = AMelody.split(u' ', Qt::SkipEmptyParts);
    for (QString &S : Symbols)
        if (S != u"$") S += QStringLiteral("{C:2.000}");
    return Symbols.join(u' ');
}

inline QString Nbx4FollowSong()
{
    return QStringLiteral("// song\r.Options\r.Title\r.Voice\r") + Nbx4LockedMelody(QStringLiteral("1 2 3 5 | 6 5 3 2 | $"))
        + u'\r' + Nbx4LockedMelody(QStringLiteral("1 2 3 3 | 5 3 2 1 |"))
        + QStringLiteral("\r.Words\r"
                         "W1@1,1: 天 地 人 和/ 春 夏 秋 冬\r"
                         "W2@2,2: Hap- py birth- day/ to you\r"
                         ".Attachments\r"
                         "Often@@5(0.00,-1.70) = Force-mf, {}, []\r"
                         "Text@2,1(0.00,-2.50) = Default, Hi\r"
                         "Dynamic@@7(0.50,2.00) = 15.00, False, False, False\r"
                         "Arc@@10(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True\r"
                         "Text@@8(-1.00,-4.00) = Default, Ho\r");
}

class Nbx4FollowTest : public Nbx4EditTest
{
protected:
    void SetLockMode(TNbx4LyricLockMode AMode) { Nbx4Globals().RuntimeOptions.LyricLockMode = AMode; }

    // The lines of a section (".Words", ".Attachments"), empty ones included, up to the next section.
    QStringList SectionLines(const QString &AName) const
    {
        const QStringList Lines = Text().split(u'\r');
        QStringList R;
        int32_t i = int32_t(Lines.indexOf(AName));
        if (i < 0) return R;
        for (++i; i < Lines.size() && !Lines[i].startsWith(u'.'); ++i) R << Lines[i];
        while (!R.isEmpty() && R.back().isEmpty()) R.removeLast();
        return R;
    }

    // What typing a note before basic index AIndex writes into the voice, and what deleting the
    // symbol at AIndex removes from it (the symbol's whole item).
    TrecNbx4ABCTextReplaceItem InsertNoteItem(int32_t AIndex, const QString &ANote = QStringLiteral("4")) const
    {
        TrecNbx4ABCTextReplaceItem Item;
        Item.InitializeForInsert(Buffer->_GetABCTextInsertPosFromBufferInsertPos(AIndex), u' ' + ANote + u' ');
        return Item;
    }
    TrecNbx4ABCTextReplaceItem DeleteSymbolItem(int32_t AIndex) const
    {
        TrecNbx4ABCTextReplaceItem Item;
        Item.InitializeForDelete(Buffer->GetABCTextRangeFromBasicIndex(AIndex, true));
        return Item;
    }

    // The attach index of the .Attachments item AAttachmentsIndex.
    int32_t AttachOfItem(int32_t AAttachmentsIndex) const
    {
        return Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(AAttachmentsIndex);
    }
};
