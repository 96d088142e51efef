// The mouse on the page view: every point is first resolved by the score's hit test, then used by
// the edit mode. The standard and layout modes place the caret and extend the selection; the extend
// and page modes highlight what was pressed and drag it (moved, duplicated with Ctrl, kept on one
// axis with Shift, a line-shaped attachment resized by an end); the right button pans the view, or
// opens the menu when released without panning. While a drag runs, its feedback (a rectangle, a
// cross for a copy, a line to the symbol it hangs on) is painted over the picture by the page view;
// the drop goes through the command road like any edit.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ScorePanel.h"

#include <QMenu>

#include <algorithm>
#include <cstdlib>

namespace {

// A right press moved further than this on either axis pans the view instead of opening the menu.
constexpr int32_t cPanThreshold = 3; // pixels
// A line-shaped attachment is resized only along a side at least this long, and never made shorter.
constexpr int32_t cMinResizeLength = 6; // pixels

bool IsLeftAlone(Qt::KeyboardModifiers AShift, Qt::MouseButtons AButtons)
{
    return (AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier
        && AButtons == Qt::LeftButton;
}

bool LineIsNull(const TFormNbx4Main::TrecNbx4Line &ALine)
{
    return ALine.Pt_from.isNull() && ALine.Pt_To.isNull();
}

} // namespace

// ---- Hit test -------------------------------------------------------------------------------------

void TFormNbx4Main::GetBufferPosFromDevicePos(const QPoint &APoint, TrecNbx4BufferPos &ABufferPos) const
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    ABufferPos.SetToDefault();
    if (ABuffer && FScorePanel) ABufferPos = ABuffer->ViewPosToBufferPos(FScorePanel->DevicePosToViewPos(APoint));
    ABufferPos.DevicePos = APoint;
}

TrecNbx4SymbolBufferIndex TFormNbx4Main::CurrBufferPos_GetSymbol(TNbx4Symbol *&ASymbol) const
{
    TrecNbx4SymbolBufferIndex Result;
    Result.SetToInvalid();
    ASymbol = nullptr;
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return Result;
    const TrecNbx4BufferPos &P = CurrBufferPos;
    // The buffers in the order the mode prefers; the first with a symbol under the mouse wins.
    TNbx4SymbolBufferType Order[3] = {sbtBasic, sbtAttach, sbtPage};
    switch (FEditMode) {
    case emStandard:
        if (P.BasicIndex >= 0 && ABuffer->Basic_IsHided(P.BasicIndex)) std::rotate(Order, Order + 1, Order + 3);
        break;
    case emExtend:
        std::rotate(Order, Order + 1, Order + 3);
        break;
    case emPage:
        Order[0] = sbtPage;
        Order[1] = sbtAttach;
        Order[2] = sbtBasic;
        break;
    case emLayout:
        break;
    }
    for (const TNbx4SymbolBufferType AType : Order) {
        const int32_t AIndex = AType == sbtBasic ? P.BasicIndex : AType == sbtAttach ? P.AttachIndex : P.PageSymbolIndex;
        if (AIndex < 0) continue;
        Result.Initialize(AType, AIndex);
        break;
    }
    ASymbol = ABuffer->GetSymbolFromSymbolBufferIndex(Result);
    return Result;
}

void TFormNbx4Main::OnScorePanelEvent_RequestSelectionRectArray()
{
    if (const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer())
        ABuffer->GetSelectionRectArray(FScorePanel->FSelectionRectArray);
}

// ---- Press ----------------------------------------------------------------------------------------

void TFormNbx4Main::OnScorePanelEvent_PaintBoxMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift,
    Qt::MouseButtons AButtons, int32_t X, int32_t Y, bool bDouble)
{
    UpdatePopMenu();
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !FScorePanel) return;
    bMouseRightBufferIsDragging = false;
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    const QPoint APoint(X, Y);

    if (AButton == Qt::RightButton) {
        bMouseRightButtonDown = true;
        LastMousePosWhenMouseRightButtonPressed = APoint;
        return;
    }
    if (AButton != Qt::LeftButton) return;
    // The press that follows a double click belongs to it; the score may have changed under it. It
    // leaves the button counted as up: the double click may have opened a dialog that took the
    // release, and a later plain move must not extend the selection.
    if (bDouble) return;
    bMouseLeftButtonDown = true;

    // A press normally follows a move to the same point; a press without one is resolved here.
    GetBufferPosFromDevicePos(APoint, CurrBufferPos);
    TNbx4Symbol *ASymbol = nullptr;
    const TrecNbx4SymbolBufferIndex AIndex = CurrBufferPos_GetSymbol(ASymbol);

    if (ABuffer->WithinSymbolEdit_GetEnable()) {
        // A click anywhere ends the editing inside a symbol.
        SetWithinSymbolEditEnabled(false);
        return;
    }

    switch (FEditMode) {
    case emStandard: {
        if (!IsLeftAlone(AShift, AButtons)) return;
        const TrecNbx4PagePos APagePos = FScorePanel->DevicePosToPagePos(APoint);
        if (!APagePos.IsValid()) return;
        SetupCaretPos(ABuffer->PagePosToCaretPos(APagePos), true, false);
        if (AIndex.IsBasic()) Audition_PlayBasicSymbol(AIndex.BufferInex, false);
        return;
    }
    case emExtend: {
        if (!(AButtons & Qt::LeftButton)) return;
        if ((AShift & Qt::ControlModifier) && AIndex.IsBasic() && ABuffer->Highlight_IsAttachments()) {
            // Ctrl hangs the highlighted attachment on the pressed basic symbol, where it stands.
            const int32_t ANewAttachTo = AIndex.BufferInex;
            TrecNbx4Command ACommand;
            ACommand.Calc = [ANewAttachTo](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
                TrecNbx4ABCTextReplaceItem AItem;
                if (!B.CanChangeAttachmentsSymbolAttachTo(B.Highlight_GetAttachIndex(), ANewAttachTo, AItem)) return false;
                AEdit.Items.push_back(AItem);
                return true;
            };
            ApplyCommand(ACommand, false);
            return;
        }
        ABuffer->Highlight_SetFromSymbolBufferIndex(
            AIndex.IsBasic() || AIndex.IsAttach() ? AIndex : TrecNbx4SymbolBufferIndex());
        Redraw_Fast(false);
        Drag_MouseDown(AIndex, APoint);
        if (AIndex.IsBasic()) Audition_PlayBasicSymbol(AIndex.BufferInex, false);
        return;
    }
    case emPage:
        if (!(AButtons & Qt::LeftButton)) return;
        if (CurrBufferPos.PageIndex >= 0) ABuffer->InternalStatus.CurrPageIndexForPageMode = CurrBufferPos.PageIndex;
        ABuffer->Highlight_SetFromSymbolBufferIndex(AIndex.IsPage() ? AIndex : TrecNbx4SymbolBufferIndex());
        Redraw_Fast(false);
        Drag_MouseDown(AIndex, APoint);
        return;
    case emLayout: {
        if (!IsLeftAlone(AShift, AButtons)) return;
        if (AIndex.IsAttach()) {
            ABuffer->Highlight_SetToAttach(AIndex.BufferInex);
            ABuffer->Selection_Clear();
            FScorePanel->SetShowCaret(false);
            Redraw_Fast(false);
            return;
        }
        ABuffer->Highlight_SetFromSymbolBufferIndex(TrecNbx4SymbolBufferIndex());
        const TrecNbx4PagePos APagePos = FScorePanel->DevicePosToPagePos(APoint);
        if (APagePos.IsValid()) SetupCaretPos(ABuffer->PagePosToCaretPos(APagePos), true, false);
        // The AW-adjust window, when wanted, follows the caret.
        if (Nbx4Globals().RuntimeOptions.bShowAdjustAWFloatWindow) Operation_SetAdjustAWFloatWindowVisible(true);
        Redraw_Fast(false);
        return;
    }
    }
}

// ---- Move -----------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_Pan(const TGPPointF &ALocationOffset)
{
    if (!FScorePanel) return false;
    TrecNbx4GraphicsTransformInfo ATransform = FScorePanel->GetTransformInfo();
    ATransform.Location = TGPPointF {ATransform.Location.X + ALocationOffset.X, ATransform.Location.Y + ALocationOffset.Y};
    FScorePanel->SetTransformInfo(ATransform);
    FScorePanel->Redraw(0);
    return true;
}

void TFormNbx4Main::OnScorePanelEvent_PaintBoxMouseMove(
    Qt::KeyboardModifiers AShift, Qt::MouseButtons AButtons, int32_t X, int32_t Y, bool bStartDragging, bool bDragging)
{
    Q_UNUSED(bStartDragging);
    TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!FbFirstActivationDone || !ABuffer || !FScorePanel) return;
    const QPoint APoint(X, Y);
    GetBufferPosFromDevicePos(APoint, CurrBufferPos);
    UpdateStatusBar_CursorInfo_SymbolInfo();
    UpdateStatusBar_CursorInfo();

    if (bMouseRightButtonDown) {
        const QPoint ADelta = APoint - LastMousePosWhenMouseRightButtonPressed;
        if (!bMouseRightBufferIsDragging
            && (std::abs(ADelta.x()) > cPanThreshold || std::abs(ADelta.y()) > cPanThreshold)) {
            bMouseRightBufferIsDragging = true;
            ClearPopMenu(); // no menu opens at the release
        }
        if (bMouseRightBufferIsDragging) {
            const IGPGraphics &G = FScorePanel->MemBitmapGraphics();
            const TGPSizeF AWorld = G ? TRkGDIPlusTransform::DeviceToWorld_Size(G.get(), TGPSizeF {float(ADelta.x()), float(ADelta.y())})
                                      : TGPSizeF {0.0f, 0.0f};
            Operation_Pan(TGPPointF {-AWorld.Width, -AWorld.Height});
            LastMousePosWhenMouseRightButtonPressed = APoint;
        }
        return;
    }

    const bool bWithinSymbolEdit = ABuffer->WithinSymbolEdit_GetEnable();
    switch (FEditMode) {
    case emStandard:
    case emLayout:
        if (bMouseLeftButtonDown && !bWithinSymbolEdit) {
            const TrecNbx4PagePos APagePos = FScorePanel->DevicePosToPagePos(APoint);
            if (APagePos.IsValid()) {
                const TrecNbx4CaretPos_Index ANewPos = ABuffer->PagePosToCaretPos(APagePos);
                const TrecNbx4CaretPos_Index AOld = GetCaretPos();
                if (ANewPos.BasicIndex != AOld.BasicIndex || ANewPos.bRight != AOld.bRight) {
                    SetupCaretPos(ANewPos, true, true);
                    Audition_PlayBasicSymbol(ANewPos.BasicIndex, false);
                }
            }
        }
        break;
    case emExtend:
        Drag_UpdateStatus(bDragging, AShift);
        if (DragStatus_IsDragging()) Drag_MouseMove(APoint);
        break;
    case emPage:
        if (bWithinSymbolEdit) break;
        Drag_UpdateStatus(bDragging, AShift);
        if (DragStatus_IsDragging()) Drag_MouseMove(APoint);
        break;
    }

    // The cursor tells what a press would do here.
    const bool bOnPage = CurrBufferPos.PageIndex >= 0;
    QWidget *ABox = FScorePanel->PaintBox;
    switch (FEditMode) {
    case emStandard:
        if (!bOnPage)
            ABox->setCursor(Qt::ArrowCursor);
        else if ((AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier
            && AButtons == Qt::NoButton)
            ABox->setCursor(Qt::IBeamCursor);
        break;
    case emLayout:
        ABox->setCursor(bOnPage ? Qt::PointingHandCursor : Qt::ArrowCursor);
        break;
    case emExtend:
        ABox->setCursor(Qt::ArrowCursor);
        break;
    case emPage:
        ABox->setCursor(bOnPage ? Qt::SizeAllCursor : Qt::ArrowCursor);
        break;
    }
}

// ---- Dragging -------------------------------------------------------------------------------------

void TFormNbx4Main::Drag_MouseDown(const TrecNbx4SymbolBufferIndex &AIndex, const QPoint &APoint)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    DragInfo.SetToDefault();
    DragInfo.Status = dsBefore;
    DragInfo.MouseDown.MousePos = APoint;
    DragInfo.MouseDown.SymbolBufferIndex = AIndex;
    if (!ABuffer) return;
    TrecNbx4DragInfo_MouseDown &D = DragInfo.MouseDown;
    D.BasicIndexAttachTo = AIndex.IsAttach() ? ABuffer->Attach_GetBasicIndex(AIndex.BufferInex) : -1;
    if (FEditMode == emExtend && AIndex.IsAttach()
        && (ABuffer->Attach_IsAttachments(AIndex.BufferInex) || ABuffer->Attach_IsLyric(AIndex.BufferInex))) {
        D.SymbolRect = ABuffer->GetDeviceRectOfSymbol(AIndex);
        if (D.BasicIndexAttachTo >= 0)
            D.AttachLine = TrecNbx4Line {ABuffer->GetDevicePosOfBasicSymbolRefPt(D.BasicIndexAttachTo),
                ABuffer->GetDevicePosOfAttachSymbolRefPt(AIndex.BufferInex)};
    } else if (FEditMode == emPage && AIndex.IsPage()) {
        D.SymbolRect = ABuffer->GetDeviceRectOfSymbol(AIndex);
    }
}

TFormNbx4Main::TNbx4DragPosTypeForLineSymbol TFormNbx4Main::GetDragPosForLineSymbolWhenStart() const
{
    const QRect &R = DragInfo.MouseDown.SymbolRect;
    const QPoint &P = DragInfo.MouseDown.MousePos;
    if (R.isEmpty()) return dptCenter;
    if (R.width() >= R.height()) {
        const int32_t Q = R.width() / 4;
        if (P.x() < R.left() + Q) return dptLeft;
        if (P.x() > R.right() - Q) return dptRight;
        return dptCenter;
    }
    const int32_t Q = R.height() / 4;
    if (P.y() < R.top() + Q) return dptTop;
    if (P.y() > R.bottom() - Q) return dptBottom;
    return dptCenter;
}

void TFormNbx4Main::Drag_UpdateStatus(bool bDragging, Qt::KeyboardModifiers AShift)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    TNbx4DragStatus &AStatus = DragInfo.Status;
    if (!bMouseLeftButtonDown) {
        AStatus = dsNone;
        return;
    }
    if (!bDragging) {
        AStatus = dsBefore;
        return;
    }
    const TrecNbx4SymbolBufferIndex &AIndex = DragInfo.MouseDown.SymbolBufferIndex;
    if (AIndex.IsInvalid() || !ABuffer) {
        AStatus = dsNoSymbol;
        return;
    }
    const auto ByKeys = [AShift] {
        switch (int(AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        case Qt::ShiftModifier:
            return dsMoveLimit;
        case Qt::ControlModifier:
            return dsDuplicateAny;
        case Qt::ControlModifier | Qt::ShiftModifier:
            return dsDuplicateLimit;
        default:
            return dsMoveAny;
        }
    };
    bool bVert = false;
    TNbx4Symbol *ASymbol = ABuffer->GetSymbolFromSymbolBufferIndex(AIndex);
    if (AIndex.IsAttach() && ABuffer->Attachments_IsLineSymbol(ASymbol, bVert)) {
        switch (GetDragPosForLineSymbolWhenStart()) {
        case dptLeft:
            AStatus = dsResizeToLeft;
            break;
        case dptRight:
            AStatus = dsResizeToRight;
            break;
        case dptTop:
            AStatus = dsResizeToTop;
            break;
        case dptBottom:
            AStatus = dsResizeToBottom;
            break;
        case dptCenter:
            AStatus = ByKeys();
            break;
        }
    } else if ((AIndex.IsAttach() && ABuffer->Attach_IsAttachments(AIndex.BufferInex)) || AIndex.IsPage()) {
        AStatus = ByKeys();
    } else if (AIndex.IsAttach() && ABuffer->Attach_IsLyric(AIndex.BufferInex)) {
        AStatus = dsMoveAny;
    }
    // Any other symbol keeps the status it has.
}

QPoint TFormNbx4Main::Drag_GetNewDeltaWhenIsLimited(const QPoint &ADelta)
{
    return std::abs(ADelta.y()) < std::abs(ADelta.x()) ? QPoint(ADelta.x(), 0) : QPoint(0, ADelta.y());
}

void TFormNbx4Main::UpdateSymbolRectNow_ForResizingLineSymbol()
{
    TrecNbx4DragInfo_MouseMove &M = DragInfo.MouseMove;
    M.ResizeInfo.SetToDefault();
    const QRect R0 = DragInfo.MouseDown.SymbolRect;
    if (R0.isEmpty()) return;
    const QPoint ADelta = M.MousePos - DragInfo.MouseDown.MousePos;
    QRect R = R0;
    int32_t AChange = 0; // pixels the side grows by
    TNbx4SymbolResizeType AType = srtToRight;
    switch (DragInfo.Status) {
    case dsResizeToLeft:
        if (R0.width() < cMinResizeLength) return;
        R.setLeft(R0.right() + 1 - std::max(cMinResizeLength, R0.width() - ADelta.x()));
        AChange = R.width() - R0.width();
        AType = srtToLeft;
        break;
    case dsResizeToRight:
        if (R0.width() < cMinResizeLength) return;
        R.setWidth(std::max(cMinResizeLength, R0.width() + ADelta.x()));
        AChange = R.width() - R0.width();
        AType = srtToRight;
        break;
    case dsResizeToTop:
        if (R0.height() < cMinResizeLength) return;
        R.setTop(R0.bottom() + 1 - std::max(cMinResizeLength, R0.height() - ADelta.y()));
        AChange = R.height() - R0.height();
        AType = srtToTop;
        break;
    case dsResizeToBottom:
        if (R0.height() < cMinResizeLength) return;
        R.setHeight(std::max(cMinResizeLength, R0.height() + ADelta.y()));
        AChange = R.height() - R0.height();
        AType = srtToBottom;
        break;
    default:
        return;
    }
    M.SymbolRect = R;
    // The length the symbol takes on, in view units: what the feedback shows, kept at its least.
    M.ResizeInfo.Initialize(AType, AChange < 0 ? -FScorePanel->GetViewDistanceFromDeviceDistance(-AChange)
                                               : FScorePanel->GetViewDistanceFromDeviceDistance(AChange));
}

void TFormNbx4Main::Drag_MouseMove(const QPoint &APoint)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!DragStatus_IsDragging() || !ABuffer || !FScorePanel) return;
    TrecNbx4DragInfo_MouseDown &D = DragInfo.MouseDown;
    TrecNbx4DragInfo_MouseMove &M = DragInfo.MouseMove;
    M.MousePos = APoint;
    const TrecNbx4SymbolBufferIndex &AIndex = D.SymbolBufferIndex;
    const bool bAttachments = AIndex.IsAttach() && ABuffer->Attach_IsAttachments(AIndex.BufferInex);
    const bool bLyric = AIndex.IsAttach() && ABuffer->Attach_IsLyric(AIndex.BufferInex);
    const bool bDuplicating = DragStatus_IsDuplicating();
    if ((bAttachments && bDuplicating) || (bLyric && DragStatus_IsMoving())) {
        bool bExactly = false;
        const int32_t ABasic = ABuffer->DevicePosToBasicIndex(APoint, bExactly);
        M.BasicIndexAttachTo = ABasic >= 0 ? ABasic : D.BasicIndexAttachTo;
    }

    QPoint ADelta = APoint - D.MousePos;
    if (DragInfo.Status == dsMoveLimit || DragInfo.Status == dsDuplicateLimit) ADelta = Drag_GetNewDeltaWhenIsLimited(ADelta);
    if (DragStatus_IsResizing()) {
        UpdateSymbolRectNow_ForResizingLineSymbol();
    } else if (bAttachments && bDuplicating && M.BasicIndexAttachTo != D.BasicIndexAttachTo) {
        // A copy dropped on another symbol keeps its offset from that symbol.
        if (ABuffer->Basic_GetSymbol(D.BasicIndexAttachTo) && ABuffer->Basic_GetSymbol(M.BasicIndexAttachTo))
            M.SymbolRect = D.SymbolRect.translated(ABuffer->GetDevicePosOfBasicSymbolRefPt(M.BasicIndexAttachTo)
                - ABuffer->GetDevicePosOfBasicSymbolRefPt(D.BasicIndexAttachTo));
    } else if (bAttachments || AIndex.IsPage()) {
        M.SymbolRect = D.SymbolRect.translated(ADelta);
    }

    M.AttachLine = TrecNbx4Line();
    if (!LineIsNull(D.AttachLine)) {
        const QPoint AOffset = M.SymbolRect.isEmpty() ? QPoint() : M.SymbolRect.topLeft() - D.SymbolRect.topLeft();
        if (bAttachments && bDuplicating)
            M.AttachLine = TrecNbx4Line {ABuffer->GetDevicePosOfBasicSymbolRefPt(M.BasicIndexAttachTo), D.AttachLine.Pt_To + AOffset};
        else if (bAttachments && DragStatus_IsMoving())
            M.AttachLine = TrecNbx4Line {D.AttachLine.Pt_from, D.AttachLine.Pt_To + AOffset};
        else if (bLyric && DragStatus_IsMoving())
            M.AttachLine = TrecNbx4Line {ABuffer->GetDevicePosOfBasicSymbolRefPt(M.BasicIndexAttachTo), D.AttachLine.Pt_To};
    }

    TrecNbx4DragFeedback AFeedback;
    AFeedback.Rect = M.SymbolRect;
    AFeedback.bCross = bDuplicating && !M.SymbolRect.isEmpty();
    if (!LineIsNull(M.AttachLine)) AFeedback.Line = QLine(M.AttachLine.Pt_from, M.AttachLine.Pt_To);
    FScorePanel->SetDragFeedback(AFeedback);
}

// ---- Release and drop -----------------------------------------------------------------------------

void TFormNbx4Main::OnScorePanelEvent_PaintBoxMouseUp(
    Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    if (!GetSimpleBuffer() || !FScorePanel) return;
    const bool bMenu = AButton == Qt::RightButton && bMouseRightButtonDown && !bMouseRightBufferIsDragging;
    FScorePanel->ClearDragFeedback();
    // A drop is a command of its own, which compiles and repaints; every other release compiles and
    // repaints here.
    const bool bDropped = bMouseLeftButtonDown && DragStatus_IsDragging() && Drag_Apply(AShift);
    if (!bDropped) Redraw(false);
    GetSimpleBuffer()->RulesCheck(false);
    bMouseLeftButtonDown = false;
    DragInfo.SetToDefault();
    Audition_AllNotesOff(false);
    bMouseRightButtonDown = false;
    bMouseRightBufferIsDragging = false;
    if (bMenu) ScorePanel_PopupMenu(QPoint(X, Y));
}

void TFormNbx4Main::ScorePanel_PopupMenu(const QPoint &ADevicePos)
{
    // The menu the page view carries now: none after a right-button pan.
    if (!FPaintBoxPopupMenu) return;
    if (ContextMenuSeam) {
        ContextMenuSeam(ADevicePos);
        return;
    }
    FPaintBoxPopupMenu->popup(FScorePanel->PaintBox->mapToGlobal(ADevicePos));
}

bool TFormNbx4Main::Drag_Apply(Qt::KeyboardModifiers AShift)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !FScorePanel) return false;
    const TrecNbx4DragInfo_MouseDown &D = DragInfo.MouseDown;
    const TrecNbx4DragInfo_MouseMove &M = DragInfo.MouseMove;
    const TrecNbx4SymbolBufferIndex &AIndex = D.SymbolBufferIndex;
    if (AIndex.IsAttach() && ABuffer->Attach_IsLyric(AIndex.BufferInex))
        return DragStatus_IsMoving() && Operation_Drag_MovingLyric_Highlight(M.BasicIndexAttachTo, AShift);
    if (AIndex.IsPage()) {
        if (M.SymbolRect.isEmpty() || D.SymbolRect.isEmpty()) return false;
        // The page symbol's top-left corner where the feedback ended.
        const TrecNbx4PagePos APos = FScorePanel->DevicePosToPagePos(M.SymbolRect.topLeft());
        if (DragStatus_IsMoving()) return Operation_Drag_MovingPageSymbol_Highlight(APos);
        if (DragStatus_IsDuplicating()) return Operation_Drag_DuplicatingPageSymbol_Highlight(APos);
        return false;
    }
    if (!AIndex.IsAttach() || !ABuffer->Attach_IsAttachments(AIndex.BufferInex)) return false;
    if (DragStatus_IsResizing()) return Operation_Drag_ResizingLineSymbol();
    if (M.SymbolRect.isEmpty() || D.SymbolRect.isEmpty()) return false;
    // The feedback's offset from where the attachment stood, as a change of its offset coefficient.
    const QPoint AMoved = M.SymbolRect.topLeft() - D.SymbolRect.topLeft();
    const auto ViewDistance = [this](int32_t APixels) {
        const float ALength = FScorePanel->GetViewDistanceFromDeviceDistance(std::abs(APixels));
        return APixels < 0 ? -ALength : ALength;
    };
    const TGPPointF AOld = ABuffer->Attachments_GetOffsetCoef(AIndex.BufferInex);
    if (DragStatus_IsMoving()) {
        const TGPPointF ADelta = DocOptions_PtToCoefPt(TGPPointF {ViewDistance(AMoved.x()), ViewDistance(AMoved.y())});
        return Operation_Drag_MovingAttachmentsSymbol_Highlight(TGPPointF {AOld.X + ADelta.X, AOld.Y + ADelta.Y});
    }
    if (DragStatus_IsDuplicating()) {
        // On another symbol the copy keeps the offset; on its own one it moves with the mouse.
        TGPPointF ANew = AOld;
        if (M.BasicIndexAttachTo == D.BasicIndexAttachTo) {
            const TGPPointF ADelta = DocOptions_PtToCoefPt(TGPPointF {ViewDistance(AMoved.x()), ViewDistance(AMoved.y())});
            ANew = TGPPointF {AOld.X + ADelta.X, AOld.Y + ADelta.Y};
        }
        return Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(M.BasicIndexAttachTo, ANew);
    }
    return false;
}

bool TFormNbx4Main::Operation_Drag_MovingAttachmentsSymbol_Highlight(const TGPPointF &ANewOffsetCoef)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [&ANewOffsetCoef](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        if (!B.Highlight_IsAttachments()) return false;
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.Attachments_CanSetOffsetCoef(B.Highlight_GetAttachIndex(), ANewOffsetCoef, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(
    int32_t ANewBasicIndex, const TGPPointF &ANewOffsetCoef)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [&](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        if (!B.Highlight_IsAttachments()) return false;
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.Attachments_CanDuplicate(B.Highlight_GetAttachIndex(), ANewBasicIndex, ANewOffsetCoef, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// The dragged side of the line-shaped attachment moves by the length the feedback grew or shrank by;
// the other side stays where it is drawn.
bool TFormNbx4Main::Operation_Drag_ResizingLineSymbol()
{
    const TrecNbx4SymbolResizeInfo AInfo = DragInfo.MouseMove.ResizeInfo;
    const int32_t AAttachIndex = DragInfo.MouseDown.SymbolBufferIndex.BufferInex;
    if (!DragInfo.MouseDown.SymbolBufferIndex.IsAttach() || !AInfo.IsValid()) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [&AInfo, AAttachIndex](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        return B.CanResizeAttachmentsSymbol(AAttachIndex, AInfo, AEdit.Items);
    };
    return ApplyCommand(ACommand, false);
}

// The highlighted page symbol's line written again at the new place; it stays highlighted.
bool TFormNbx4Main::Operation_Drag_MovingPageSymbol_Highlight(const TrecNbx4PagePos &NewPagePos)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [&NewPagePos](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        if (!B.Highlight_IsPage()) return false;
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.CanChangePageSymbolLocation(B.Highlight_GetPageSymbolIndex(), NewPagePos, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// A copy of the highlighted page symbol at the new place, added as the last item of the .Page
// section: it becomes the last page symbol, and the highlight goes to it.
bool TFormNbx4Main::Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecNbx4PagePos &NewPagePos)
{
    TrecNbx4Command ACommand;
    ACommand.Calc = [&NewPagePos](const TNbx4SimpleBuffer &B, TrecNbx4CommandEdit &AEdit) {
        if (!B.Highlight_IsPage()) return false;
        TrecNbx4ABCTextReplaceItem AItem;
        if (!B.CanDuplicatePageSymbol(B.Highlight_GetPageSymbolIndex(), NewPagePos, AItem)) return false;
        AEdit.Items.push_back(AItem);
        TrecNbx4Highlight ACopy;
        ACopy.InitializeToPage(B.PageBuffer_GetCount());
        AEdit.NewHighlight = ACopy;
        return true;
    };
    return ApplyCommand(ACommand, false);
}

// The highlighted syllable and those after it move to the note dropped on; the modifiers play no part.
bool TFormNbx4Main::Operation_Drag_MovingLyric_Highlight(int32_t NewPos, Qt::KeyboardModifiers AShiftState)
{
    Q_UNUSED(AShiftState);
    return DragLyric_MoveHighlightTo(NewPos);
}
