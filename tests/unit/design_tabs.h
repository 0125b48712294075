// The classes the art library gives the design-tab buttons, by tab number, as
// the category tables list them: one class per tab serves every window.
#pragma once

#include <map>
#include <string>

namespace widget_test {

inline const std::map<int, std::string>& givenDesignTabs() {
    static const std::map<int, std::string> tabs = {
        {2, "シンボル13508_7173"},  {3, "シンボル10256_1626"},  {4, "シンボル10258_1628"},  {5, "シンボル10260_1630"},
        {6, "シンボル10262_1632"},  {7, "シンボル10264_1634"},  {8, "シンボル10266_1636"},  {9, "シンボル10000_2786"},
        {10, "シンボル10002_2788"}, {11, "シンボル10004_2790"}, {12, "シンボル10006_2792"}, {13, "シンボル10008_2794"},
        {14, "シンボル10010_2796"}, {15, "シンボル10012_2798"}, {16, "シンボル10014_2800"}, {17, "シンボル10016_2802"},
        {18, "シンボル10018_2804"}, {19, "シンボル10020_2806"}, {20, "シンボル10022_2808"}, {21, "シンボル10292_1662"},
    };
    return tabs;
}

}  // namespace widget_test
