/*
 * Checks ControlRoad's two routing rules, which turn a control index and a page base into a host
 * address and a gesture index, against tables of expected pairs.
 */
#include <gtest/gtest.h>

#include "ControlRoad.h"

namespace
{
    struct RouteCase
    {
        int index, pageBase;
        int address, gestureIndex;
    };

    // Runs each case through the given rule and names the index and page on a mismatch, so one bad
    // row does not hide the rest.
    void expectRoutes (ControlRoad::Route (*rule) (int, int) noexcept, const std::vector<RouteCase>& cases)
    {
        for (const auto& c : cases)
        {
            const auto route = rule (c.index, c.pageBase);
            EXPECT_EQ (route.address, c.address) << "index " << c.index << " page " << c.pageBase;
            EXPECT_EQ (route.gestureIndex, c.gestureIndex) << "index " << c.index << " page " << c.pageBase;
        }
    }
}

TEST (ControlRoadTest, EditorRouteAddsThePageExceptForSplitPointAndKeyMode)
{
    // In these cases pages from 512 up give a gesture of index plus 200 for each 256 past 512:
    // page 1280 with index 5 gives 5 + 3 × 200 = 605, while the address stays 1285.
    expectRoutes (&ControlRoad::editorRoute, {
        { 5, 0, 5, 5 },
        { 5, 200, 205, 205 },
        { 5, 512, 517, 5 },
        { 5, 768, 773, 205 },
        { 5, 1024, 1029, 405 },
        { 5, 1280, 1285, 605 },
        { 116, 1280, 1396, 716 },
        // The split point and key mode are the program's: address and gesture 99 and 100 on every page.
        { 99, 0, 99, 99 },
        { 99, 200, 99, 99 },
        { 100, 200, 100, 100 },
        { 99, 768, 99, 99 },
        { 100, 1280, 100, 100 },
        { 98, 200, 298, 298 },
        { 101, 200, 301, 301 },
    });
}

TEST (ControlRoadTest, PageRouteAddsThePageToEveryIndex)
{
    // Unlike editorRoute, 99 and 100 move with the page here (99 on page 200 gives 299).
    expectRoutes (&ControlRoad::pageRoute, {
        { 99, 200, 299, 299 },
        { 100, 768, 868, 300 },
        { 152, 768, 920, 352 },
        { 107, 200, 307, 307 },
    });
}
