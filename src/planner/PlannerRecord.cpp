/*
 * Reads and writes the 22-byte planner settings record, four 32-bit fields then three 16-bit ones,
 * with decode and encode keeping the same field order. defaults builds the record used instead of
 * a missing file, and applyLoadRules repairs a decoded record before use, resetting its placement
 * when the window would sit off screen.
 */
#include "planner/PlannerRecord.h"

#include "foundation/ByteIO.h"

#include <algorithm>

namespace corvane {

std::optional<PlannerRecord> PlannerRecord::decode(const QByteArray& bytes)
{
    if (bytes.size() != Size) {
        return std::nullopt;
    }
    ByteReader in(bytes);
    PlannerRecord r;
    r.width = in.i32();
    r.height = in.i32();
    r.top = in.i32();
    r.left = in.i32();
    r.alignment = in.i16();
    r.hScroll = in.i16();
    r.vScroll = in.i16();
    return r;
}

QByteArray PlannerRecord::encode() const
{
    ByteWriter out;
    out.i32(width);
    out.i32(height);
    out.i32(top);
    out.i32(left);
    out.i16(alignment);
    out.i16(hScroll);
    out.i16(vScroll);
    return out.bytes();
}

PlannerRecord PlannerRecord::defaults(const ScreenArea& screen)
{
    PlannerRecord r;
    const QPoint centred = centredOnScreen(screen, QSize(DefaultWidth, DefaultHeight));
    r.top = centred.y();
    r.left = centred.x();
    return r;
}

void PlannerRecord::resetPlacement()
{
    top = ResetTop;
    left = ResetLeft;
    height = DefaultHeight;
    width = DefaultWidth;
    hScroll = 0;
    vScroll = 0;
}

bool PlannerRecord::applyLoadRules(const ScreenArea& screen, bool reset)
{
    // Any alignment other than the two known values falls back to Weekdays.
    if (alignment < PlannerAlignment::Weekdays || alignment > PlannerAlignment::Monthdays) {
        alignment = PlannerAlignment::Weekdays;
    }
    const QRect area = screen.primary;
    // 64-bit sums: the fields are outside input and may be anywhere in their range.
    const auto far = [](std::int64_t position, std::int64_t extent) { return position > 2 * extent; };
    // Misplaced when the corner lies beyond twice the primary screen's size, or when the window
    // ends before the screen's left or top edge.
    const bool misplaced = far(left, area.width()) || far(top, area.height())
        || std::int64_t {left} + width < area.left() || std::int64_t {top} + height < area.top();
    const auto limit = [](std::int32_t& side, int screenSide) {
        // max is applied after min, so MinimumSide wins on a small screen: with a screen side of
        // 15000, a width of 20000 becomes 14000 and a width of 1000 becomes 2200.
        side = std::max(std::min(side, screenSide - ScreenMargin), MinimumSide);
    };
    // Sizes are limited before the overlap test, which therefore sees the repaired size; a size
    // repair alone does not make the result true.
    limit(width, area.width());
    limit(height, area.height());
    if (reset || misplaced || !overlapsVirtualScreen(screen, left, top, width, height)) {
        resetPlacement();
        return true;
    }
    return false;
}

} // namespace corvane
