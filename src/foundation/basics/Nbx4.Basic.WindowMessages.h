#pragma once
// The messages the program's tool windows, the melody player and the main window itself post to the
// main window. A message is a number with two integer parameters; the main window queues it and
// handles it later on the GUI thread, in the order posted, through its one table of handlers. The
// numbers keep their traditional values above the user base of 1024. The values are scoped, since
// each handler of the main window bears its message's name.

#include <cstdint>
#include <functional>

enum class TNbx4WindowMessage : int32_t
{
    WM_USER = 1024,
    MyMsg_SetDuration = WM_USER + 97, // the duration popup at the caret or selection
    MyMsg_SetDVGroup = WM_USER + 98, // the rhythm-pattern group of the caret or selection
    MyMsg_UpdateDisplay = WM_USER + 123, // a report of the melody player (kind, value)
    MyWM_FloatToolPageControlChange = WM_USER + 200, // the floating tool's page 0-3 (edit mode)
    MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick = WM_USER + 201, // a button's tag
    MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown = WM_USER + 202, // a note button's tag
    MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp = WM_USER + 203,
    MyWM_FloatToolPageExtend_Change_ButtonClick = WM_USER + 204, // 1 up, 2 down, 3 left, 4 right
    MyWM_FloatToolPagePage_Change_ButtonClick = WM_USER + 205, // the same
    MyWM_FloatToolPageLayout_Change_ButtonClick = WM_USER + 206, // the same
    MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core = WM_USER + 210, // group; index << 16 | code point
    MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External = WM_USER + 211, // page 0/1; button 0-93
    MyWM_FloatToolFormHide = WM_USER + 299,
    MyWM_AdjustAW_Mouse = WM_USER + 300, // action 0-4
    MyWM_AdjustAW_Key = WM_USER + 301, // key code in the low word; modifier bits
    MyWM_OperatingInstructionFormHide = WM_USER + 333,
    MyWM_QuickStartFormHide = WM_USER + 399,
    MyWM_TaoDiToolButtonClick = WM_USER + 400, // action 0-5; hole style + 256 x fingering
    MyWM_TaoDiColorButtonClick = WM_USER + 401, // ARGB colour, 0 = automatic
    MyWM_TaoDiToolFormHide = WM_USER + 499,
    MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown = WM_USER + 500, // key code; key state
    MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick = WM_USER + 501, // tag; modifier state
    MyWM_Proc_WithinSymbolEdit_AttachBranch_Close = WM_USER + 502,
    MyWMProc_HealthCheckupForm_ItemClicked = WM_USER + 600 // error identifier; item index
};

constexpr int32_t Nbx4MsgNumber(TNbx4WindowMessage AMsg)
{
    return static_cast<int32_t>(AMsg);
}

// Posts one message to the main window; it returns at once and never calls the handler itself. It
// may be called from any thread.
using TNbx4PostMessageProc = std::function<void(int32_t AMsg, int32_t AWParam, int32_t ALParam)>;
