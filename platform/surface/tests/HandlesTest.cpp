/*
 * Checks handle hit testing, edge dragging and grid snapping with small worked numbers, without
 * any window or model.
 */
#include <gtest/gtest.h>

#include "platform/surface/Handles.h"

using platform::surface::Handle;
using platform::surface::handleAt;
using platform::surface::resizedByHandle;
using platform::surface::snapped;

TEST(SurfaceHandles, EightHandlesOnCornersAndEdgeMiddles)
{
    const QRect r(10, 20, 100, 40);
    EXPECT_EQ(handleAt(r, {10, 20}), Handle::TopLeft);
    EXPECT_EQ(handleAt(r, {60, 20}), Handle::Top);
    // The edges count as 110 and 60, so this point is on the handle although QRect::contains would
    // put it outside r.
    EXPECT_EQ(handleAt(r, {110, 60}), Handle::BottomRight);
    EXPECT_EQ(handleAt(r, {9, 40}), Handle::Left);
    EXPECT_EQ(handleAt(r, {60, 40}), Handle::None) << "the middle moves, it does not size";
}

TEST(SurfaceHandles, ADragMovesOnlyTheEdgesItsHandleHolds)
{
    const QRect r(10, 20, 100, 40);
    EXPECT_EQ(resizedByHandle(r, Handle::Right, {15, 99}), QRect(10, 20, 115, 40));
    // The right and bottom edges stay at 110 and 60, so the size becomes 110 - 15 = 95 by 60 - 16
    // = 44.
    EXPECT_EQ(resizedByHandle(r, Handle::TopLeft, {5, -4}), QRect(15, 16, 95, 44));
    EXPECT_EQ(resizedByHandle(r, Handle::Bottom, {0, -100}, 3), QRect(10, 20, 100, 3)) << "never below the minimum";
    EXPECT_EQ(resizedByHandle(r, Handle::Left, {200, 0}, 3), QRect(107, 20, 3, 40));
}

TEST(SurfaceHandles, SnapsToTheNearestGridStep)
{
    EXPECT_EQ(snapped(11, 8), 8);
    // 12 / 8 is 1.5, and the half rounds up to two steps.
    EXPECT_EQ(snapped(12, 8), 16);
    EXPECT_EQ(snapped(-3, 8), 0);
    EXPECT_EQ(snapped(-5, 8), -8);
    EXPECT_EQ(snapped(13, 1), 13) << "1-pixel steps when the grid is off";
    EXPECT_EQ(snapped(QPoint(30, 33), 8), QPoint(32, 32));
}
