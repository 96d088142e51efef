#pragma once
// The name of each font usage that dialogs and messages show (the fonts dialog, the message about
// fonts a document names that are not installed), indexed by TNbx4FontUsage.

#include "Nbx4.Basic.FontUsage.h"

inline constexpr std::array<const char16_t *, Nbx4FontUsageCount> Nbx4FontUsageDisplayNames = {u"Core", u"缺省",
    u"引语", u"曲名", u"副标题", u"副标题2", u"词曲作者", u"调号拍号", u"速度表情", u"歌词", u"歌词前缀", u"歌词段号",
    u"歌词附加1", u"歌词附加2", u"锣鼓经", u"辅助信息", u"标准文字", u"房子", u"特殊文字1", u"特殊文字2", u"特殊文字3",
    u"特殊文字4", u"声部名称", u"文本框1", u"文本框2", u"文本框3", u"文本框4", u"水印"};
