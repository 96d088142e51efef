#pragma once
// The font lines the title block editor's size steps write: every road of the editor (the score's
// title, a title block on a page, added or changed) writes them into .Fonts on OK.

#include "Nbx4.ABC.TextReplace.h"

class TNbx4ABCBuffer;
struct TrecNbx4FontInfos;

// The font lines of the seven title-block usages after the title-block editor stepped font sizes
// (ABefore: the fonts in use when it opened, AAfter: now). A usage whose family is missing keeps its
// line's family and style, and its line's size moved by the steps taken.
TNbx4ABCTextReplaceItems Nbx4TitleBlockFontItems(
    const TNbx4ABCBuffer &AABCBuffer, const TrecNbx4FontInfos &ABefore, const TrecNbx4FontInfos &AAfter);
