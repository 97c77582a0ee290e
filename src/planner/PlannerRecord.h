#pragma once

#include "foundation/ScreenGeometry.h"

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <optional>

namespace corvane {

// How the day cells of a month line up: all Mondays on one row, or every month starting on the first row.
namespace PlannerAlignment {
constexpr int Weekdays = 0;
constexpr int Monthdays = 1;
} // namespace PlannerAlignment

// The planner window's settings (YearPlan.def): its place and size in twips, the alignment and the scroll
// positions, 22 bytes little-endian.
struct PlannerRecord
{
    static constexpr int Size = 22;
    static constexpr int DefaultWidth = 11760;
    static constexpr int DefaultHeight = 8565;
    static constexpr int ResetTop = 60;
    static constexpr int ResetLeft = 60;
    static constexpr int MinimumSide = 2200;
    static constexpr int ScreenMargin = 1000;
    static inline const char* FileName = "YearPlan.def";

    std::int32_t width = DefaultWidth;
    std::int32_t height = DefaultHeight;
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int16_t alignment = PlannerAlignment::Monthdays;
    std::int16_t hScroll = 0;
    std::int16_t vScroll = 0;

    bool operator==(const PlannerRecord&) const = default;

    // Nothing unless the bytes are exactly one record.
    static std::optional<PlannerRecord> decode(const QByteArray& bytes);
    QByteArray encode() const;
    // The record that replaces a missing or damaged file: default size, centred on the primary screen.
    static PlannerRecord defaults(const ScreenArea& screen);

    // Top-left corner, default size, first column and row.
    void resetPlacement();
    // Repairs the fields read from the file; true when the placement had to be reset (and so saved).
    // reset asks for the default placement whatever the record holds.
    bool applyLoadRules(const ScreenArea& screen, bool reset);
};

} // namespace corvane
