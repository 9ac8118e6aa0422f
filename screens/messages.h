// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says outside its screens' controls: the exit question and the warning that a
// number is too large, with their buttons. Every renderer shows these same words.
#pragma once

#include <string_view>

namespace filonas::messages {

inline constexpr std::u16string_view kExitQuestion = u"هل تريد الخروج؟";
inline constexpr std::u16string_view kExitTitle = u"خروج";
inline constexpr std::u16string_view kYes = u"نعم";
inline constexpr std::u16string_view kNo = u"لا";

inline constexpr std::u16string_view kTooLarge = u"العدد كبير جدًا، ولا يمكن حساب الناتج.";
inline constexpr std::u16string_view kWarningTitle = u"خطأ";
inline constexpr std::u16string_view kAcknowledge = u"حسنًا";

} // namespace filonas::messages
