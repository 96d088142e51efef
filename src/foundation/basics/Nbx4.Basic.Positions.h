#pragma once
// Where the user is in a score: the caret between two basic symbols, a selection of basic symbols,
// the one highlighted symbol, a reference into one of the score buffer's three symbol arrays, a
// point on a page and a rectangle on a page. Plain values, copied freely. Page coordinates are
// millimetres from the page's top-left corner.

#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.GDIPlus.Types.h"

#include "MyUtils.Range.h"

#include <QString>

#include <cstdint>
#include <vector>

// The caret at a basic symbol, on its left or right side. The same gap can be written two ways
// (right of symbol i, left of symbol i + 1); GetRightPos (the insertion index) and GetLeftPos (the
// symbol left of the caret) treat both alike.
struct TrecNbx4CaretPos_Index
{
    int32_t BasicIndex = 0;
    bool bRight = false;

    void Initialize(int32_t ABasicIndex, bool AbRight);
    static TrecNbx4CaretPos_Index Create(int32_t ABasicIndex, bool AbRight);
    void SetToDefault() { Initialize(0, false); }
    bool EqualWith(const TrecNbx4CaretPos_Index &AOther) const;

    int32_t GetEditPos() const { return BasicIndex; }
    int32_t GetRightPos() const { return bRight ? BasicIndex + 1 : BasicIndex; }
    // -1 at the start of the document.
    int32_t GetLeftPos() const { return bRight ? BasicIndex : BasicIndex - 1; }
};

// A selection from its anchor (start) to the caret (end); empty when both mean the same gap,
// inverted when the end lies before the start.
struct TrecNbx4Selection
{
    TrecNbx4CaretPos_Index CaretPos_Start;
    TrecNbx4CaretPos_Index CaretPos_End;

    // Setting
    void Initialize(const TrecNbx4CaretPos_Index &AStart, const TrecNbx4CaretPos_Index &AEnd);
    void InitializeToEmpty(const TrecNbx4CaretPos_Index &ACaretPos);
    void InitializeToEmpty(int32_t ABasicIndex, bool AbRight);
    void SetToDefault() { SetToDocStart(); }
    void SetToDocStart() { InitializeToEmpty(0, false); }

    // The caret (the end)
    TrecNbx4CaretPos_Index GetCaretPos() const { return CaretPos_End; }
    int32_t GetCaretEditPos() const { return CaretPos_End.GetEditPos(); }
    int32_t GetCaretRightPos() const { return CaretPos_End.GetRightPos(); }
    int32_t GetCaretLeftPos() const { return CaretPos_End.GetLeftPos(); }

    // Extent
    bool IsInvert() const { return CaretPos_End.GetRightPos() < CaretPos_Start.GetRightPos(); }
    TrecNbx4CaretPos_Index GetCaretPosForHead() const { return IsInvert() ? CaretPos_End : CaretPos_Start; }
    TrecNbx4CaretPos_Index GetCaretPosForTail() const { return IsInvert() ? CaretPos_Start : CaretPos_End; }
    // The selected basic indexes; for an empty selection the start's index with length 0.
    TRkRange GetBasicIndexRange() const;
    bool IsEmpty() const { return GetBasicIndexRange().IsInvalidOrEmpty(); }

    // Collapsing and moving
    void Clear() { InitializeToEmpty(CaretPos_End); }
    void ClearToHead() { InitializeToEmpty(GetCaretPosForHead()); }
    void ClearToTail() { InitializeToEmpty(GetCaretPosForTail()); }
    // An empty selection right of the symbol delta places beyond the one left of the caret; False
    // when that position lies before the document (the selection is set all the same).
    bool AdjustCaretPos(int32_t ADelta);
};

// Where a key moves the caret or the highlight.
enum TNbx4MoveDirection : uint8_t
{
    mdNone,
    mdLeft,
    mdRight,
    mdUp,
    mdDown,
    mdNextMeasure,
    mdPrevMeasure,
    mdNextPage,
    mdPrevPage,
    mdLineStart,
    mdLineEnd,
    mdDocStart,
    mdDocEnd
};

// The highlighted symbol: at most one index is set by the initialisers; -1 means none.
struct TrecNbx4Highlight
{
    int32_t BasicIndex = -1;
    int32_t AttachIndex = -1;
    int32_t PageSymbolIndex = -1;

    void Initialize(int32_t ABasicIndex, int32_t AAttachIndex, int32_t APageSymbolIndex);
    void InitializeToBasic(int32_t AIndex) { Initialize(AIndex, -1, -1); }
    void InitializeToAttach(int32_t AIndex) { Initialize(-1, AIndex, -1); }
    void InitializeToPage(int32_t AIndex) { Initialize(-1, -1, AIndex); }
    void Clear() { Initialize(-1, -1, -1); }
    void SetToDefault() { Clear(); }

    bool IsEmpty_Basic() const { return BasicIndex < 0; }
    bool IsEmtpy_Attach() const { return AttachIndex < 0; }
    bool IsEmtpy_Page() const { return PageSymbolIndex < 0; }
    bool IsBasic() const { return !IsEmpty_Basic(); }
    bool IsAttach() const { return !IsEmtpy_Attach(); }
    bool IsPage() const { return !IsEmtpy_Page(); }
    bool IsEmpty() const { return IsEmpty_Basic() && IsEmtpy_Attach() && IsEmtpy_Page(); }

    // Adds the delta to the first index set, in the order basic, attach, page; False when none is.
    bool Offset(int32_t ADelta);
};

// A symbol in one of the three symbol arrays of the score buffer; a negative index is invalid.
struct TrecNbx4SymbolBufferIndex
{
    TNbx4SymbolBufferType BufferType = sbtBasic;
    int32_t BufferInex = -1;

    void Initialize(TNbx4SymbolBufferType AType, int32_t AIndex);
    void InitializeToBasic(int32_t AIndex) { Initialize(sbtBasic, AIndex); }
    void InitializeToAttach(int32_t AIndex) { Initialize(sbtAttach, AIndex); }
    void InitializeToPage(int32_t AIndex) { Initialize(sbtPage, AIndex); }
    void SetToInvalid() { Initialize(sbtBasic, -1); }

    bool IsInvalid() const { return BufferInex < 0; }
    bool IsBasic() const { return !IsInvalid() && BufferType == sbtBasic; }
    bool IsAttach() const { return !IsInvalid() && BufferType == sbtAttach; }
    bool IsPage() const { return !IsInvalid() && BufferType == sbtPage; }
};

// A point on a page (0-based page index; negative is invalid).
struct TrecNbx4PagePos
{
    int32_t PageIndex = 0;
    TGPPointF PosAtPage;

    void Initialize(int32_t APageIndex, const TGPPointF &APosAtPage);
    static TrecNbx4PagePos Create(int32_t APageIndex, const TGPPointF &APosAtPage);
    void SetToDefault() { Initialize(0, TGPPointF {}); }
    bool IsValid() const { return PageIndex >= 0; }
    // "@page,x,y": the page 1-based, millimetres with two decimals ("@1,20.00,35.50").
    QString ToABCText() const;
};

// A drawn caret: its top-left point and height (millimetres).
struct TrecNbx4CaretPos_PtAndSize
{
    TrecNbx4PagePos PtLT;
    float Height = 0;
};

// A rectangle on a page; valid for a page index of 0 or more and a rectangle with area.
struct TrecNbx4RectAtPage
{
    int32_t PageIndex = -1;
    TGPRectF Rect;

    void Initialize(int32_t APageIndex, const TGPRectF &ARect);
    void SetToDefault() { Initialize(-1, TGPRectF {}); }
    bool IsValid() const { return PageIndex >= 0 && !Rect.IsEmptyArea(); }
};

// ---- Page positions and the page-layout view, where each page has a rectangle in view coordinates

// The page rectangle's top-left corner plus the position; (-1, -1) for a page that has no rectangle.
TGPPointF PagePosToViewPos(const std::vector<TGPRectF> &APageRects, const TrecNbx4PagePos &APagePos);
// The last page rectangle that contains the point (left and top edges inside, right and bottom
// outside) and the point relative to it; page -1 at (0, 0) when none does.
TrecNbx4PagePos ViewPosToPagePos(const std::vector<TGPRectF> &APageRects, const TGPPointF &AViewPos);
