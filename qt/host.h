// The game's platform side in Qt: the modal closing message and ending the program.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/host.h"

namespace janken {

class QtHost final : public Host {
public:
    // Message boxes are centred on `owner` once it is set.
    void setOwner(QWidget* owner) { owner_ = owner; }

    void showMessage(std::string_view caption, std::string_view text) override;
    void endProgram() override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace janken
