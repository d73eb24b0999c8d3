// The help layer over the settings menu: two series of illustrated pages, the puzzle (10 pages) and the
// units (5 pages), switched by a tab, turned by dragging, the wheel or the two arrows, with a page
// indicator. The last unit page shows the picture of the current language.
#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace tk {
class Node;
namespace ui {
class PageView;
}
}  // namespace tk

class Help : public tk::Layer {
  public:
    static constexpr const char* PUZZLE_SERIES = "help_puzzle";
    static constexpr const char* UNIT_SERIES = "help_unit";
    static constexpr int PUZZLE_PAGES = 10;
    static constexpr int UNIT_PAGES = 5;
    static constexpr const char* PAGE_VIEW_NAME = "pageView";
    static constexpr const char* TAB_NAME = "seriesTab";

    // The names of a page's picture and text; only the pages in view have them.
    static constexpr const char* PICTURE_NAME = "picture";
    static constexpr const char* TEXT_NAME = "text";

    TK_CREATE_FUNC(Help)
    bool init() override;
    void onExit() override;
    // Gives the pages coming into view their picture and text; those leaving it let theirs go.
    void update(float dt) override;

    // Replaces the page view by one for the series, on its first page.
    void showPageView(const std::string& series);
    // Shows the left arrow unless on the first page and the right one unless on the last.
    void arrowVisible();

    // The text key and the picture file of page i of a series.
    static std::string pageKey(const std::string& series, int page);
    static std::string pagePicture(const std::string& series, int page);
    static int pageCount(const std::string& series);

    tk::ui::PageView* getPageView() const { return pageView; }
    bool isUnitSeries() const { return unitSeries; }
    tk::Node* getLeftArrow() const { return leftArrow; }
    tk::Node* getRightArrow() const { return rightArrow; }

  protected:
    Help() = default;

  private:
    void addBackground();
    void addCloseButton();
    void addSeriesTab();
    void addTitle();
    void addArrows();
    void addArrowKeys();
    tk::Node* makePage() const;
    std::string currentSeries() const;
    // Each picture is 768 x 600 (1.8 MB of texture) and each text some 0.1 MB: a page has them only while
    // in view (a drag or a glide shows two pages at most), the pictures let go out of the texture cache too.
    void fillPagesInView();
    void fillPage(tk::Node* page, int index) const;
    void emptyPage(tk::Node* page, int index) const;
    // Drops the series' pictures from the texture cache; the pages still showing theirs keep them.
    void releasePictures();
    void turnBy(int pages);

    tk::Vec2 centre;
    tk::ui::PageView* pageView = nullptr;
    tk::Node* leftArrow = nullptr;
    tk::Node* rightArrow = nullptr;
    bool unitSeries = false;
};
