#pragma once
// The logic of a list window, without a display: the page of rows it holds, how it fills,
// scrolls and locates, its buttons, keys, popup menu and the edit loop that calls the
// form. The Qt view (browse_view.h) forwards the window's events here and shows the state.
//
// The browse reads through its own cursor and record (buffer()); the file's process-wide
// record buffer carries a record only at the hand-overs: the caller's record when it
// opens, the record for the form, the record it answers with when it returns.
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"
#include "shared/browse/declaration.h"
#include "shared/files/checkopen.h"

namespace sh::browse {

enum class Button { Insert, Change, Delete, Select, Exit };
enum class ListKey { DoubleClick, Insert, Delete, CtrlEnter, Enter, Backspace, Space, Character };

struct Row {
    std::vector<std::string> cells;  // one per column, as shown
    std::vector<std::string> icons;  // one per column, empty but for icon columns
    std::string position;            // the record's position in the order
    rt::Record record;
    std::vector<std::string> colours{};  // one per column, empty for the list's own
};

class BrowseLogic {
public:
    static constexpr int kLocatorChars = 30;

    explicit BrowseLogic(const BrowseDecl& decl);
    // A declaration made for this window (one with parameters): the logic keeps it.
    explicit BrowseLogic(std::unique_ptr<const BrowseDecl> decl);
    // The return: hands the highlighted record over, closes the files it opened and
    // answers in GlobalResponse.
    ~BrowseLogic();
    BrowseLogic(const BrowseLogic&) = delete;
    BrowseLogic& operator=(const BrowseLogic&) = delete;

    const BrowseDecl& decl() const { return decl_; }
    rt::DataFile& file() { return file_; }
    // The browse's own record: the highlighted row's record between events.
    rt::Record& buffer() { return cur_.rec(); }

    // Takes the request, opens the files and runs the window's own start-up steps.
    void open();

    // Window events.
    void windowOpened();  // the first display
    void gotFocus();      // a forced refresh (the first display if not yet done)
    void resized(int pageSize);
    void setPageSize(int rows) { pageSize_ = rows > 0 ? rows : 1; }
    void tabChosen(int order);  // from 1
    void filterChanged();
    // A radio of the declaration's option box `box` (from 0) chosen: its value kept, the
    // list read anew.
    void optionChosen(int box, int value);

    // The list.
    void scroll(Scroll s);
    void thumbDropped(int position);
    void rowChosen(int row);  // a row highlighted by the user, from 1
    void key(ListKey k, const std::string& typed = {});
    std::string popupText() const;
    void popupChosen(int item);  // the number popupMenu() returned
    void locatorEntryAccepted(const std::string& text);
    void press(Button b);
    // A button of BrowseDecl::extraButtons, from 0.
    void pressExtra(int button);
    void pressFunctionKey(int number);  // F1 .. F12 of the declaration's own

    // What the window shows.
    const std::vector<Row>& rows() const { return rows_; }
    int current() const { return current_; }  // from 1; 0 when the page is empty
    // The field as the highlighted row holds it, trailing blanks removed; empty on an empty page.
    std::string highlighted(rt::Fld f) const;
    // What the declaration's row text box shows for the highlighted row.
    std::string rowText() const;
    int pageSize() const { return pageSize_; }
    int thumb() const;  // 0, 50 or 100, unless the browse places it
    bool scrollBarVisible() const { return pageSize_ > 0 && int(rows_.size()) == pageSize_; }
    int order() const { return order_; }  // from 1; 0 before the first display
    const Order& currentOrder() const;
    const std::string& locatorText() const;
    bool locatorEnabled() const { return !rows_.empty(); }
    bool visible(Button b) const;
    bool enabled(Button b) const;

    // A hook asks for the focus on a button (the city browse's "&Cambiar"); the view
    // takes the request once.
    void focusButton(Button b) { focusButton_ = int(b); }
    int takeFocusButton() {
        const int b = focusButton_;
        focusButton_ = -1;
        return b;
    }

    // Something the window holds until it closes (files a hook opened, say); one per window.
    void keep(std::shared_ptr<void> held) { held_ = std::move(held); }
    template <class T>
    T* held() const {
        return static_cast<T*>(held_.get());
    }

    long request() const { return request_; }
    long workingRequest() const { return workRequest_; }
    long response() const { return response_; }
    bool closing() const { return closing_; }

    // The child list (null without one) follows the highlighted row; it reads its rows
    // anew after the page was read anew from the file (an edit, a refresh).
    ChildRows* childRows() { return child_.get(); }
    void followRow();

    // Records read from the file since the window opened (each next or previous).
    long long rowsRead() const { return rowsRead_; }

private:
    enum class Reload { None, Located, FromLast };
    enum class Locate { ByValue, AtEdited };
    struct LocatorState {
        std::string text;  // at most kLocatorChars characters
        int length = 0;
    };

    // Runs a step of the window; one that ends the window from deep inside throws.
    template <class F>
    void guard(F&& step) {
        if (closing_) return;
        try {
            step();
        } catch (const rt::EndWindow&) {
            closing_ = true;
        }
    }

    void initialize();
    void refreshWindow();
    void chooseOrder();
    void rereadRecord(bool watch);
    void syncWindow();
    void resetView();
    void restart(const std::string& position);
    std::string positionOfRead() const;
    int readRows(int count, bool forward);
    void reloadPage(Reload mode);
    void positionList(Locate how);
    void recordFromRow();
    Row rowFromRecord(const std::string& position) const;
    void move(Scroll s);
    void afterMove(bool ranOut);
    void typedLocator(ListKey k, const std::string& typed);
    void stepLocator(const std::string& typed);
    void writeLocator();
    void editLoop();
    void runEdit(long request);
    void close(long response);

    std::unique_ptr<const BrowseDecl> owned_;
    const BrowseDecl& decl_;
    rt::DataFile& file_;
    rt::FileCursor cur_;
    OpenFiles files_;
    bool filesOpened_ = false;

    long request_ = 0;
    long workRequest_ = 0;
    long response_ = 2;
    bool closing_ = false;
    int focusButton_ = -1;
    bool offered_[3] = {true, true, true};  // insert, change, delete
    bool showsButton_[3] = {true, true, true};

    std::vector<Row> rows_;
    int current_ = 0;
    int pageSize_ = 10;
    int order_ = 0;
    int tab_ = 1;
    std::vector<LocatorState> locators_;
    int thumb_ = 0;
    Scroll lastScroll_ = Scroll::LineDown;
    int rowsLeft_ = 0;  // rows the last read could not find: it ran into an end

    bool initialized_ = false;
    bool shown_ = false;  // onShown has run
    bool forced_ = false;
    bool filterDirty_ = false;
    bool addRows_ = true;
    std::string remembered_;
    long long rowsRead_ = 0;
    std::shared_ptr<void> held_;
    long long fills_ = 0;  // the page was read anew from the file
    long long followedFills_ = -1;
    std::unique_ptr<ChildRows> child_;
};

}  // namespace sh::browse
