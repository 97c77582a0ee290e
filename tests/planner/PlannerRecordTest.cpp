#include "planner/PlannerRecord.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A 1920 x 1080 pixel screen at 15 twips per pixel.
const ScreenArea Screen {QRect(0, 0, 28800, 16200), QRect(0, 0, 28800, 15600), QRect(0, 0, 28800, 16200)};

} // namespace

TEST(PlannerRecord, OnlyExactly22BytesAreARecord)
{
    for (const int size : {0, 1, 21, 23, 44, 4096}) {
        EXPECT_FALSE(PlannerRecord::decode(QByteArray(size, '\x01')).has_value()) << size;
    }
    const QByteArray bytes = QByteArray::fromHex("f02d0000"
                                                 "75210000"
                                                 "3c000000"
                                                 "78000000"
                                                 "0000"
                                                 "0300"
                                                 "0500");
    const std::optional<PlannerRecord> record = PlannerRecord::decode(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->width, 11760);
    EXPECT_EQ(record->height, 8565);
    EXPECT_EQ(record->top, 60);
    EXPECT_EQ(record->left, 120);
    EXPECT_EQ(record->alignment, 0);
    EXPECT_EQ(record->hScroll, 3);
    EXPECT_EQ(record->vScroll, 5);
    EXPECT_EQ(record->encode(), bytes);
}

TEST(PlannerRecord, DefaultsAreCentred)
{
    const PlannerRecord r = PlannerRecord::defaults(Screen);
    EXPECT_EQ(r.width, 11760);
    EXPECT_EQ(r.height, 8565);
    EXPECT_EQ(r.left, (28800 - 11760) / 2);
    EXPECT_EQ(r.top, (16200 - 8565) / 2);
    EXPECT_EQ(r.alignment, PlannerAlignment::Monthdays);
    EXPECT_EQ(r.encode().size(), PlannerRecord::Size);
}

TEST(PlannerRecord, LoadRules)
{
    struct Case
    {
        const char* name;
        PlannerRecord input;
        bool reset;
        bool placementReset;
        PlannerRecord expected;
    };
    PlannerRecord fine;
    fine.top = 1000;
    fine.left = 2000;
    fine.hScroll = 4;
    fine.vScroll = 2;
    PlannerRecord resetPlace = fine;
    resetPlace.resetPlacement();
    const auto with = [&](auto change) {
        PlannerRecord r = fine;
        change(r);
        return r;
    };
    const Case cases[] = {
        {"kept", fine, false, false, fine},
        {"reset asked", fine, true, true, resetPlace},
        {"bad alignment", with([](auto& r) { r.alignment = 7; }), false, false, with([](auto& r) { r.alignment = 0; })},
        {"negative alignment", with([](auto& r) { r.alignment = -1; }), false, false, with([](auto& r) {
             r.alignment = 0;
         })},
        {"far right", with([](auto& r) { r.left = 60000; }), false, true, resetPlace},
        {"far below", with([](auto& r) { r.top = 40000; }), false, true, resetPlace},
        {"wholly left", with([](auto& r) { r.left = -20000; }), false, true, resetPlace},
        {"wholly above", with([](auto& r) { r.top = -9000; }), false, true, resetPlace},
        {"extreme",
         with([](auto& r) {
             r.left = INT32_MAX;
             r.width = INT32_MAX;
         }),
         false,
         true,
         resetPlace},
        {"too small",
         with([](auto& r) {
             r.width = 10;
             r.height = -5;
         }),
         false,
         false,
         with([](auto& r) {
             r.width = 2200;
             r.height = 2200;
         })},
        {"too large",
         with([](auto& r) {
             r.width = 99999;
             r.height = 99999;
         }),
         false,
         false,
         with([](auto& r) {
             r.width = 27800;
             r.height = 15200;
         })},
    };
    for (const Case& c : cases) {
        PlannerRecord r = c.input;
        EXPECT_EQ(r.applyLoadRules(Screen, c.reset), c.placementReset) << c.name;
        EXPECT_EQ(r, c.expected) << c.name;
    }
}
