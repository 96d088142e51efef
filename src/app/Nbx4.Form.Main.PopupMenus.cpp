// The popup menus the main window builds from the document at each opening: the duration menu of
// the note at the caret or selection, the rhythm patterns that fit the notes there (each drawn as a
// small score), and the part names; and the document statistics.

#include "Nbx4.Form.Main.h"

#include "MyUtils.PopupGrid.h"
#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Component.PopupMenu_SetDuration.h"
#include "Nbx4.DVGroup.h"
#include "Nbx4.Form.DocInfo.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Note.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace {
// A menu of an earlier opening goes once it has closed (it may be the sender of the current event).
template <class TMenu>
void FreeMenu(TMenu *&AMenu)
{
    // The parameter is a reference to the caller's field, so the caller sees it become null here.
    // The creating methods rely on that: null is how the popup step learns that there is nothing
    // to open.
    if (!AMenu) return;
    AMenu->hide();
    AMenu->deleteLater();
    AMenu = nullptr;
}

// "&" marks a shortcut letter in a caption; a name shows it as it is.
QString MenuCaption(const QString &AText)
{
    // A name such as "A&B" becomes "A&&B", which the menu shows as "A&B". The replacement works on
    // a copy, so the stored name keeps its single "&".
    return QString(AText).replace(u'&', QStringLiteral("&&"));
}
} // namespace

// ---- The duration menu -------------------------------------------------------------------------------

void TFormNbx4Main::CreateMenuForSetDuration()
{
    // The old menu goes before any check, so each early return below leaves the field null instead
    // of a menu built for another note.
    FreeMenu(FPopupMenuForSetDuration);
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emStandard) return;
    // With a selection the first symbol of its range decides, not the caret.
    const int32_t AIndex
        = ABuffer->Selection_IsEmpty() ? ABuffer->GetCaretEditPos() : ABuffer->Selection_GetBasicRange().StartIndex;
    // A rest has no duration menu: it has no pitch to draw.
    if (!ABuffer->Basic_IsNote(AIndex) || ABuffer->Basic_IsNote_Rest(AIndex)) return;
    // The cast is unchecked and rests on the Basic_IsNote test above; keep that test ahead of it.
    const auto *ANote = static_cast<const TNbx4SymbolNote *>(ABuffer->Basic_GetSymbol(AIndex));
    // The pitches are taken now, while the callback works on whatever the caret or selection is
    // when a duration is chosen.
    FPopupMenuForSetDuration = new TNbxPopmenu_SetDuration(
        ANote->GetPitches(),
        [this](TNbx4Duration NewDuration) { return Operation_ChangeNote_SetDuration_CaretOrSelection(NewDuration); }, this);
}

void TFormNbx4Main::PopupMenuForSetDuration_FromScreenPos(const QPoint &AScreenPos)
{
    if (FPopupMenuForSetDuration) FPopupMenuForSetDuration->Popup(AScreenPos);
}

void TFormNbx4Main::CreateAndPopupMenuForSetDuration_FromScreenPos(const QPoint &AScreenPos)
{
    CreateMenuForSetDuration();
    PopupMenuForSetDuration_FromScreenPos(AScreenPos);
    // CreateAndPopupMenuForSetDVGroup reads this count to decide on a barline, so asking for the
    // duration menu ends the run of typed notes, even when no menu could be built.
    NotesTypedInRowCount = 0;
}

void TFormNbx4Main::CreateAndPopupMenuForSetDuration_FromCaretOrSelection()
{
    CreateAndPopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromCaretOrSelection());
}

void TFormNbx4Main::CreateAndPopupMenuForSetDuration_FromButton(const QWidget *AButton)
{
    CreateAndPopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromButton(AButton));
}

// ---- The rhythm-pattern menu -------------------------------------------------------------------------

void TFormNbx4Main::CreateMenuForSetDVGroup()
{
    // Menu and texts are both dropped before the mode check, so outside emStandard neither is left
    // over from an earlier opening.
    FreeMenu(FPopupMenuForSetDVGroup);
    FDVGroupTexts.clear();
    if (FEditMode != emStandard) return;
    GetABCTextArrayForDVGroup(true, FDVGroupTexts);
    if (FDVGroupItems.empty()) return;
    auto *AMenu = new TRkPopupGrid(this);
    AMenu->setObjectName(QStringLiteral("PopupMenuForSetDVGroup"));
    for (int32_t I = 0; I < int32_t(FDVGroupItems.size()); ++I)
        AMenu->AddItem({I, GetDurationKeyName(I, 0), I > 0 && I % 6 == 0});
    // The callbacks receive a position in the grid and turn it into the tag first. They hold the
    // raw menu pointer, which is good only as long as the menu itself exists.
    AMenu->OnMeasureItem = [this, AMenu](int32_t AIndex, int32_t &AWidth, int32_t &AHeight) {
        PopupmenuForDVGroupMeasureItem(AMenu->Item(AIndex).Tag, AWidth, AHeight);
    };
    AMenu->OnDrawItem = [this, AMenu](int32_t AIndex, QImage &ACanvas, const QRect &ARect) {
        PopupmenuForDVGroupDrawItem(AMenu->Item(AIndex).Tag, ACanvas, ARect);
    };
    AMenu->OnItemClick = [this, AMenu](int32_t AIndex) { PopupMenuForDVGroupClick(AMenu->Item(AIndex).Tag); };
    FPopupMenuForSetDVGroup = AMenu;
}

// Returns true only when the menu opens. On that path the typed-note count is kept, and
// PopupMenuForDVGroupClick clears it once a pattern is chosen; closing the menu without a choice
// leaves it as it was.
bool TFormNbx4Main::CreateAndPopupMenuForSetDVGroup(const QPoint &AScreenPos)
{
    CreateMenuForSetDVGroup();
    if (FPopupMenuForSetDVGroup) {
        FPopupMenuForSetDVGroup->Popup(AScreenPos);
        return true;
    }
    // No pattern fits: right after one typed note the key completes a full measure with its barline.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (ABuffer && ABuffer->Selection_IsEmpty() && Nbx4Globals().AppOptions.General.bAutoInsertBarline) {
        const int32_t ALeft = ABuffer->GetCaretLeftPos();
        const TNbx4Symbol *ALeftSymbol = ABuffer->Basic_GetSymbol(ALeft);
        const bool bAfterNoteWithRightline
            = ABuffer->Basic_IsNote(ALeft) && ALeftSymbol && ALeftSymbol->WithRightline();
        // A count of 1 tries the barline at once. A count of 0 tries it only if the symbol left of
        // the caret is a note whose WithRightline() is true. At 2 or more nothing is inserted.
        if (NotesTypedInRowCount == 1 || (NotesTypedInRowCount == 0 && bAfterNoteWithRightline)) {
            TrecNbx4Command ACommand;
            ACommand.Calc = [](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
                TrecNbx4Selection ASelection;
                if (!B.CanAutoInsertBarline_Caret(AEdit.Items, ASelection)) return false;
                AEdit.NewSelection = ASelection;
                return true;
            };
            // The result is not used: the method returns false whether or not a barline went in,
            // since it reports only on the menu.
            ApplyCommand(ACommand, false);
        }
    }
    NotesTypedInRowCount = 0;
    return false;
}

bool TFormNbx4Main::CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection()
{
    return CreateAndPopupMenuForSetDVGroup(GetPopPosForPopupMenu_FromCaretOrSelection());
}

bool TFormNbx4Main::CreateAndPopupMenuForSetDVGroup_FromButton(const QWidget *AButton)
{
    return CreateAndPopupMenuForSetDVGroup(GetPopPosForPopupMenu_FromButton(AButton));
}

void TFormNbx4Main::PopupmenuForDVGroupMeasureItem(int32_t, int32_t &AWidth, int32_t &AHeight)
{
    // Each row has the same size, whatever its pattern. The drawing below starts the score 35
    // pixels in, which leaves the left side for the key name.
    AWidth = 140;
    AHeight = 50;
}

void TFormNbx4Main::PopupmenuForDVGroupDrawItem(int32_t ATag, QImage &ACanvas, const QRect &ARect)
{
    // The menu is drawn once, from the texts it was built with: the document cannot change while it
    // is open.
    if (ATag < 0 || ATag >= FDVGroupTexts.size()) return;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TrecNbx4PreviewMelody AMelody;
    AMelody.VoiceABCText = FDVGroupTexts[ATag];
    if (ABuffer) {
        // A compound beat is drawn in its own meter, so that the notes are beamed as in the score.
        const TNbx4UCDV AUCDV = ABuffer->GetUCDV(ABuffer->GetCaretEditPos());
        // The meter is put before this drawing's own copy of the text; FDVGroupTexts stays
        // unchanged, so repeated drawing does not pile up prefixes. Other beat units get no
        // prefix.
        if (AUCDV == dvgiuc4thDot) AMelody.VoiceABCText.prepend(QStringLiteral("6/8{C:0.05,None} "));
        else if (AUCDV == dvgiuc8th) AMelody.VoiceABCText.prepend(QStringLiteral("3/8{C:0.05,None} "));
    }
    AMelody.Scale = 1.0f;
    AMelody.Color = 0xFF000000u;
    QRect ADrawn;
    DrawABCTextToCanvas_LeftVCenter(
        ACanvas, AMelody, QPoint(ARect.left() + 35, ARect.top() + ARect.height() / 2), false, ADrawn);

    // The painter is opened only after the score has been drawn, because an image accepts one
    // active painter at a time.
    QPainter APainter(&ACanvas);
    // Top plus height is one past the last row, unlike QRect::bottom(). For a row at 0 with height
    // 50, the grey line falls on 48 and the white one on 49.
    const int32_t ABottom = ARect.top() + ARect.height();
    APainter.setPen(QColor(224, 224, 224));
    APainter.drawLine(ARect.left(), ABottom - 2, ARect.right(), ABottom - 2);
    APainter.setPen(Qt::white);
    APainter.drawLine(ARect.left(), ABottom - 1, ARect.right(), ABottom - 1);
    APainter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics AMetrics(APainter.font());
    const int32_t ATop = ARect.top() + (ARect.height() - AMetrics.height()) / 2;
    // drawText takes the baseline, not the top, hence the added ascent. With a font height of 16
    // in a row of 50 at 0, the text's top is 17.
    APainter.drawText(ARect.left(), ATop + AMetrics.ascent(),
        QStringLiteral("(%1)").arg(DurationKeyNameForDisplay(GetDurationKeyName(ATag, 0))));
}

void TFormNbx4Main::PopupMenuForDVGroupClick(int32_t ATag)
{
    if (ATag < 0 || ATag >= int32_t(FDVGroupItems.size())) return;
    // FDVGroupItems holds indexes into the global pattern list, not the patterns themselves. The
    // command refers to this local copy, so it must not outlive the call.
    const TrecNbx4DVGroupItem AItem = Nbx4Globals().DVGroupItems().GetItem(FDVGroupItems[ATag]);
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AItem](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4Selection ASelection;
        if (!B.CanSetDVGroup_CaretOrSelection(AItem, AEdit.Items, ASelection)) return false;
        AEdit.NewSelection = ASelection;
        return true;
    };
    ApplyCommand(ACommand, false);
    NotesTypedInRowCount = 0;
}

// ---- The part-name menu ------------------------------------------------------------------------------

void TFormNbx4Main::CreateMenuForPartNameList()
{
    FreeMenu(FPopupMenuForPartNameList);
    // With no names the field stays null and the popup step does nothing.
    if (FPartNameStrings.isEmpty()) return;
    FPopupMenuForPartNameList = new QMenu(this);
    FPopupMenuForPartNameList->setObjectName(QStringLiteral("PopupMenuForPartNameList"));
    for (int32_t I = 0; I < FPartNameStrings.size(); ++I) {
        QAction *AItem = FPopupMenuForPartNameList->addAction(MenuCaption(FPartNameStrings[I]));
        AItem->setData(I);
        // The index is captured by value, one per action. The name is looked up in
        // FPartNameStrings on the click, so the caption's doubled "&" never reaches the document,
        // but the list must keep its order while the menu exists.
        connect(AItem, &QAction::triggered, this, [this, I] { PopupMenuForPartNameClick(I); });
    }
}

void TFormNbx4Main::CreateAndPopupMenuForPartNameList(const QPoint &AScreenPos)
{
    CreateMenuForPartNameList();
    if (FPopupMenuForPartNameList) FPopupMenuForPartNameList->popup(AScreenPos);
}

bool TFormNbx4Main::PartNameList_CreateAndPopupMenu_Highlight()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || FEditMode != emExtend) return false;
    const int32_t AAttach = ABuffer->Highlight_GetAttachIndex();
    QString AName;
    // AName is only an output the test requires; the current name is not used afterwards.
    if (AAttach < 0 || !ABuffer->Attach_IsAttachText_PartName(AAttach, AName) || !ABuffer->Attach_GetSymbol(AAttach))
        return false;
    // The bottom-right corner of the part name on its page.
    const TrecNbx4RectAtPage ARect = ABuffer->Attach_GetSymbolBounds_RectAtPage(AAttach);
    // A negative page index is raised to 0, so the conversion to a screen position always gets a
    // page number that is not negative.
    const TrecNbx4PagePos APos = TrecNbx4PagePos::Create(
        std::max(ARect.PageIndex, 0), TGPPointF {ARect.Rect.GetRight(), ARect.Rect.GetBottom()});
    CreateAndPopupMenuForPartNameList(FScorePanel->PagePosToScreenPos(APos));
    // True says that a part name is highlighted, not that a menu opened: with an empty name list
    // nothing is shown.
    return true;
}

void TFormNbx4Main::PopupMenuForPartNameClick(int32_t ATag)
{
    if (!FPopupMenuForPartNameList) return;
    // A tag outside the list passes an empty name on instead of stopping.
    Operation_SetPartName_Highlight(ATag >= 0 && ATag < FPartNameStrings.size() ? FPartNameStrings[ATag] : QString());
}

bool TFormNbx4Main::Operation_SetPartName_Highlight(const QString &NewPartName)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [&NewPartName](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.System_CanChangePartName_Highlight(NewPartName, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    // NewPartName is captured by reference, so the command is usable only during this call. If the
    // buffer refuses the change, Calc returns false and adds no replacement.
    return ApplyCommand(ACommand, false);
}

// ---- Statistics --------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ShowDocInfo()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    TrecNbx4FormInfo_DocInfo AInfo;
    // The figures are gathered once, before the window opens, and the buffer is only read. The
    // method returns false only when there is no buffer.
    ABuffer->GetDocInfo(AInfo.Value);
    ExecuteDocInfo(AInfo);
    return true;
}
