/*
 * Runs `Str_To_Int` over a table of texts, each paired with the number it must give or with no
 * value when it must be refused. A separate test checks that `Str_To_Int_Def` falls back to its
 * default exactly when `Str_To_Int` gives nothing.
 */
#include "shell/core/Convert.h"

#include <gtest/gtest.h>

using namespace quillon;

// An empty `value` means the text must be refused.
struct Int_Case {
    const char* text;
    std::optional<int> value;
};

class Str_To_Int_Test : public ::testing::TestWithParam<Int_Case> {};

TEST_P(Str_To_Int_Test, Converts) {
    const auto& c = GetParam();
    EXPECT_EQ(Str_To_Int(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The table shows the rules. Leading blanks are taken but trailing ones and inner blanks are not.
// A sign may come before a `$`, `x` or `0x` hex prefix. The full int range is accepted, with
// `-2147483647 - 1` written so because 2147483648 does not fit an int literal. Eight hex digits
// wrap, so `$FFFFFFFF` gives -1, while a ninth digit or one past the decimal maximum is refused.
INSTANTIATE_TEST_SUITE_P(
    Conventions, Str_To_Int_Test,
    ::testing::Values(Int_Case{"12", 12}, Int_Case{"  12", 12}, Int_Case{"-7", -7}, Int_Case{"+7", 7},
                      Int_Case{"$1F", 31}, Int_Case{"x1f", 31}, Int_Case{"0x10", 16}, Int_Case{"0X10", 16},
                      Int_Case{"-$10", -16}, Int_Case{"007", 7}, Int_Case{"", std::nullopt},
                      Int_Case{"   ", std::nullopt}, Int_Case{"12 ", std::nullopt},
                      Int_Case{"1.5", std::nullopt}, Int_Case{"abc", std::nullopt},
                      Int_Case{"$", std::nullopt}, Int_Case{"0x", std::nullopt}, Int_Case{"-", std::nullopt},
                      Int_Case{"2147483647", 2147483647}, Int_Case{"-2147483648", -2147483647 - 1},
                      Int_Case{"2147483648", std::nullopt}, Int_Case{"99999999999", std::nullopt},
                      Int_Case{"$FFFFFFFF", -1}, Int_Case{"$100000000", std::nullopt},
                      Int_Case{"1 2", std::nullopt}));

// A leading blank still reads as a number here, so `" 5"` gives 5, not the default.
TEST(Str_To_Int_Def, TakesDefaultForNonIntegers) {
    EXPECT_EQ(Str_To_Int_Def(QStringLiteral("x"), 10), 10);
    EXPECT_EQ(Str_To_Int_Def(QString(), -1), -1);
    EXPECT_EQ(Str_To_Int_Def(QStringLiteral(" 5"), 10), 5);
}
