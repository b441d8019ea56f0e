// The game window: draws every element of Form1 and turns pointer input into its handlers.
#pragma once

#include <QWidget>
#include <array>

#include "core/form1.h"

namespace janken {

class GameWindow : public QWidget {
public:
    // Builds every element at its place from the form's current states and keeps them in
    // step through the form's change notification. The form must outlive the window.
    explicit GameWindow(Form1& form, QWidget* parent = nullptr);

    // The widget that draws an element (for tests and measurements).
    QWidget* elementWidget(ElementId id) const { return widgets_[slot(id)]; }

    // Places the window in the middle of its screen (best effort: some platforms place windows
    // themselves). Before the first show the window manager's frame is unknown, so the window is
    // centred once more, frame and all, as soon as the frame is known.
    void centreOnScreen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* createElement(const ElementInfo& info, const struct Placement& place, QWidget* parent);
    void stackElements();
    void wireInput();
    void showState(ElementId id, Property property);

    Form1& form_;
    std::array<QWidget*, kElementCount> widgets_{};
    bool centreWhenFramed_ = false;
};

}  // namespace janken
