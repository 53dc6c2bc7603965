// clsControl::FormatChildren: placing a container's children by their property texts.
#include "model/clsControl.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zelvo {

namespace {

constexpr std::int64_t Spacing = 25;
constexpr std::int64_t DoubleSpacing = 2 * Spacing;
constexpr std::int64_t QuadrupleSpacing = 4 * Spacing;
constexpr double WidthReserve = 275;
constexpr double HeightReserve = 325;

// A property text read as the environment reads numbers; a missing property reads 0.
double Number(const clsControl& control, std::string_view name) {
    return vbrt::Val(control.PropertyValue(name));
}

std::int16_t Position(const clsControl& control, std::string_view name) {
    return vbrt::CInt(Number(control, name));
}

void Write(clsControl& control, std::string_view name, std::int64_t value) {
    control.PropertyValue(name, std::to_string(value));
}

// One child to place, with the sizes read before anything moves.
struct Item {
    std::shared_ptr<clsControl> control;
    std::int16_t width;
    std::int16_t height;
    double labelWidth;
    // Only a label of type "VB.Label" with properties is placed; an empty one stands for none.
    std::shared_ptr<clsControl> label;
};

class Layout {
public:
    Layout(clsControl& container, std::int16_t usableWidth, std::int16_t offset)
        : container_(container), W_(usableWidth), offset_(offset) {}

    void Columns(const std::vector<Item>& items, double widestLabel, std::int16_t widestNarrow) {
        const std::int16_t colX[2] = {vbrt::CInt(widestLabel + DoubleSpacing),
                                      vbrt::ToInt16(W_ - widestNarrow - Spacing)};
        std::int16_t X1 = colX[0];
        std::int16_t Y[2] = {offset_, offset_};
        for (const auto& item : items) {
            std::size_t c = 0;
            // Column 2 takes a control once column 1 has gone at least that control further down.
            if (Y[0] >= Y[1] + item.height + Spacing) {
                if (X1 + item.labelWidth + DoubleSpacing <= colX[1] && W_ >= item.width + colX[1]) {
                    c = 1;
                }
            } else {
                Y[1] = Y[0];
            }
            const std::int16_t top = vbrt::ToInt16(Y[c] + Spacing);
            Write(*item.control, "Left", colX[c]);
            Write(*item.control, "Top", top);
            if (item.label) {
                // Right-aligned against the control; the label's width may carry a fraction.
                item.label->PropertyValue("Left", vbrt::CStr(colX[c] - Spacing - item.labelWidth));
                Write(*item.label, "Top", top);
                AddCopy(*item.label);
            }
            const std::int16_t right = vbrt::ToInt16(colX[c] + item.width);
            if (c == 0) {
                X1 = right;
            }
            Y[c] = vbrt::ToInt16(top + item.height);
        }
    }

    void Flow(const std::vector<Item>& items, bool bCanShrink) {
        std::int16_t X = DoubleSpacing;
        std::int16_t Y = offset_;
        std::int16_t rowHeight = 0;
        std::int16_t widestRow = 0;
        for (const auto& item : items) {
            if (!Fits(X, item)) {
                widestRow = std::max(widestRow, vbrt::ToInt16(X + DoubleSpacing));
                X = DoubleSpacing;
                Y = vbrt::ToInt16(Y + rowHeight + Spacing);
                rowHeight = 0;
                // Too wide even for a fresh row: it keeps its place, the next ones use the row.
                if (!Fits(X, item)) {
                    continue;
                }
            }
            const std::int16_t top = vbrt::ToInt16(Y + Spacing);
            if (item.label) {
                Write(*item.label, "Left", vbrt::ToInt16(X + Spacing));
                Write(*item.label, "Top", top);
                AddCopy(*item.label);
                X = vbrt::CInt(X + item.labelWidth + Spacing);
            }
            Write(*item.control, "Left", vbrt::ToInt16(X + Spacing));
            Write(*item.control, "Top", top);
            rowHeight = std::max(rowHeight, vbrt::ToInt16(item.height + Spacing));
            X = vbrt::ToInt16(X + item.width + DoubleSpacing);
        }
        if (bCanShrink) {
            widestRow = std::max(widestRow, vbrt::ToInt16(X + DoubleSpacing));
            Write(container_, "Width", widestRow);
            // The height only ever shrinks.
            const std::int16_t height = vbrt::ToInt16(Y + rowHeight + QuadrupleSpacing);
            if (Number(container_, "Height") > height) {
                Write(container_, "Height", height);
            }
        }
    }

private:
    // A control and its label fit when they end strictly before the usable width.
    bool Fits(std::int16_t X, const Item& item) const {
        return W_ > X + item.labelWidth + DoubleSpacing + item.width;
    }

    // The placed label joins the container as a child of its own, in front of trailing menus.
    void AddCopy(const clsControl& label) {
        const auto copy = container_.AddControl();
        if (!copy) {
            vbrt::Raise(vbrt::err::OutOfMemory);
        }
        copy->CopyControl(label, *copy);
    }

    clsControl& container_;
    std::int16_t W_;
    std::int16_t offset_;
};

} // namespace

void clsControl::FormatChildren(bool bColAlign, bool bCanShrink, bool bOrderBySize,
                                std::optional<double> vOffset) {
    vbrt::Reraise("Zelvo.clsControl.FormatChildren", [&] {
        MakeBody();
        if (children_.empty()) {
            return;
        }
        const std::int16_t W = vbrt::CInt(Number(*this, "Width") - WidthReserve);
        if (W < 1 || vbrt::CInt(Number(*this, "Height") - HeightReserve) < 1) {
            return;
        }

        // Everything is read, and the names checked, before anything moves.
        std::vector<Item> items;
        vbrt::Collection<clsControl> names;
        double widestLabel = 0;
        std::int16_t widestNarrow = 0;
        for (const auto& child : children_) {
            if (IsPropertyGroup(*child) || IsMenu(*child)) {
                continue;
            }
            Item item{child, Position(*child, "Width"), Position(*child, "Height"), 0, nullptr};
            if (const auto& label = child->label_) {
                item.labelWidth = Number(*label, "Width");
                if (label->ControlType == "VB.Label" && label->properties_.Count() > 0) {
                    item.label = label;
                }
            }
            widestLabel = std::max(widestLabel, item.labelWidth);
            if (item.width < W / 3) {
                widestNarrow = std::max(widestNarrow, item.width);
            }
            if (bOrderBySize) {
                names.Add(child, child->ControlName);
                // By increasing width; of two equal widths the later one goes first.
                const auto at = std::find_if(items.begin(), items.end(), [&](const Item& placed) {
                    return placed.width >= item.width;
                });
                items.insert(at, std::move(item));
            } else {
                items.push_back(std::move(item));
            }
        }

        Layout layout(*this, W, vOffset ? vbrt::CInt(*vOffset) : std::int16_t{0});
        if (bColAlign) {
            layout.Columns(items, widestLabel, widestNarrow);
        } else {
            layout.Flow(items, bCanShrink);
        }
    });
}

} // namespace zelvo
