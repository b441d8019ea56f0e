// Names, announcements, hands and lives for screen readers, kept in step with Form1.
#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

#include "core/form1.h"
#include "qt/elementwidgets.h"
#include "qt/gamewindow.h"
#include "qt/text.h"
#include "ui/reach.h"
#include "ui/texts.h"

namespace janken {
namespace {

using E = ElementId;

// A title image, seen as the button it looks like. Only the lit images take a click, and a
// press from assistive technology does what a click does where a click could land.
class TitleImageAccessible final : public QAccessibleWidget {
public:
    explicit TitleImageAccessible(ImageElement* image)
        : QAccessibleWidget(image, QAccessible::Button) {}

    QStringList actionNames() const override {
        return image()->clickable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && image()->clickable() && image()->reachable())
            image()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // Wholly covered by the game screen, nothing of it is seen or reached: nothing is offered.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!image()->reachable()) {
            state.invisible = true;
            state.focusable = false;
        }
        return state;
    }

private:
    ImageElement* image() const { return static_cast<ImageElement*>(widget()); }
};

QAccessibleInterface* titleImageFactory(const QString&, QObject* object) {
    if (auto* image = dynamic_cast<ImageElement*>(object)) return new TitleImageAccessible(image);
    return nullptr;
}

// Says the text now, whatever has the focus. Toolkits without announcements still send the
// name and description changes that carry the same text.
void announce(QWidget* widget, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (text.isEmpty() || !QAccessible::isActive()) return;
    QAccessibleAnnouncementEvent event(widget, text);
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(widget);
    Q_UNUSED(text);
#endif
}

}  // namespace

void followForAssistiveTechnology(GameWindow& window, Form1& form) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(titleImageFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    for (const ElementInfo& info : elementTable()) {
        const QString name = qtext(spokenName(info.id));
        if (!name.isEmpty()) window.elementWidget(info.id)->setAccessibleName(name);
    }
    for (E bar : {E::tLife, E::pLife})
        window.elementWidget(bar)->setAccessibleName(qtext(lifeText(form, bar)));
    window.elementWidget(E::lblMsg)->setAccessibleDescription(qtext(handsSentence(form)));

    QPointer<GameWindow> guard(&window);
    form.onChange([guard, &form](ElementId id, Property property) {
        if (!guard) return;
        QWidget* message = guard->elementWidget(E::lblMsg);
        if (id == E::lblMsg && property == Property::Caption) {
            // The label has already taken the text and sent its own name change.
            announce(message, static_cast<QLabel*>(message)->text());
        } else if (property == Property::Visible &&
                   elementInfo(id).parent == ElementParent::Frame1) {
            const QString hands = qtext(handsSentence(form));
            if (hands != message->accessibleDescription()) {
                message->setAccessibleDescription(hands);
                announce(message, hands);
            }
        } else if (property == Property::Width && (id == E::tLife || id == E::pLife)) {
            QWidget* bar = guard->elementWidget(id);
            const QString name = qtext(lifeText(form, id));
            if (name != bar->accessibleName()) {
                bar->setAccessibleName(name);
                announce(bar, name);
            }
        }
    });
}

}  // namespace janken
