#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

namespace platform::ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView&) = 0;
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(PickerView&, int /*row*/, int /*component*/) { return std::nullopt; }
    // Preferred to the plain title when answered.
    virtual std::optional<AttributedString> attributedTitleForRow(PickerView&, int, int) { return std::nullopt; }
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
    virtual double rowHeightForComponent(PickerView&, int) { return 32; }
    virtual double widthForComponent(PickerView& picker, int component);
};

// A wheel picker. selectRow() turns a wheel quietly; a person's pick also tells didSelectRow.
// Counts are read on first use and again by reloadAllComponents / reloadComponent; a
// selection beyond the new count moves to the last row.
class PickerView : public View {
public:
    static std::shared_ptr<PickerView> create(Rect frame = {});
    using View::View;

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> d);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> d) { delegate_ = std::move(d); }
    bool showsSelectionIndicator() const { return showsIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsIndicator_ = s; }

    int numberOfComponents();
    int numberOfRows(int component);
    void reloadAllComponents();
    void reloadComponent(int component);
    void selectRow(int row, int component, bool animated = false);
    // -1 when the component has no rows.
    int selectedRow(int component);
    // The delegate's attributed title's text, else its title, else "?".
    std::string titleFor(int row, int component);

    // A person's pick. Refused (false) for a row or component that is not there.
    bool pick(int row, int component);

    void describeProperties(std::vector<std::string>& out) const override;
    bool isInteractiveElement() const override { return true; }
    bool performTap() override { return false; }

private:
    void ensureLoaded();
    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool loaded_ = false, showsIndicator_ = false;
    std::vector<int> counts_, selected_;
};

}  // namespace platform::ui
