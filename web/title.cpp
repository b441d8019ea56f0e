// Writes the title screen's markup from the layout tables, run once at build time, so the page
// shows its title before the game loads.
//
// Prints three parts, each after a line "--- name": "style", the stage's and the title
// pictures' places in every arrangement as CSS, each under the media query the page's script
// chooses that arrangement by; "head", preloads of the pictures the title shows first; "stage",
// the four title pictures as the page's script builds them, so that it takes them over.
#include <cstdio>
#include <string>
#include <string_view>

#include "ui/layout.h"
#include "ui/reach.h"
#include "ui/texts.h"

namespace janken {
namespace {

using E = ElementId;

constexpr E kTitlePictures[] = {E::Image1, E::Image2, E::Image3, E::Image4};

std::string number(int value) { return std::to_string(value); }

// The page's picture of a game's one: its WebP copy, and the double-density twin beside it.
std::string webCopy(std::string_view name) {
    std::string copy(name.substr(0, name.rfind('.')));
    return copy + ".webp";
}
std::string twin(const std::string& name) { return name.substr(0, name.rfind('.')) + "@2x.webp"; }
std::string sources(const std::string& name) { return name + " 1x, " + twin(name) + " 2x"; }

std::string px(int twips) { return number(toPixels(twips)) + "px"; }

// The places of one arrangement.
std::string placesOf(const Layout& layout) {
    std::string css = "#stage{width:" + px(layout.width) + ";height:" + px(layout.height) +
                      ";background-position:" + number(layout.backgroundLeft / kTwipsPerPixel) +
                      "px " + number(layout.backgroundTop / kTwipsPerPixel) + "px}";
    for (E id : kTitlePictures) {
        const Placement& place = placement(id, layout);
        css += "#" + std::string(elementInfo(id).name) + "{left:" + px(place.left) +
               ";top:" + px(place.top) + ";width:" + px(place.width) +
               ";height:" + px(place.height) + "}";
    }
    return css;
}

void printStyle() {
    const Layout& window = windowLayout();
    const std::string fits =
        "(min-width:" + px(window.width) + ") and (min-height:" + px(window.height) + ")";
    const std::string small = "(max-width:" + number(toPixels(window.width) - 1) + ".98px)";
    const std::string low = "(max-height:" + number(toPixels(window.height) - 1) + ".98px)";
    const std::string background = webCopy(kBackgroundPicture);
    std::printf("#stage{background-image:image-set(url(\"%s\") 1x,url(\"%s\") 2x)}\n",
                background.c_str(), twin(background).c_str());
    std::printf("@media %s{%s}\n", fits.c_str(), placesOf(window).c_str());
    for (const auto& [turn, layout] :
         {std::pair{"portrait", &uprightLayout()}, std::pair{"landscape", &sidewaysLayout()}})
        std::printf("@media %s and (orientation:%s),%s and (orientation:%s){%s}\n", small.c_str(),
                    turn, low.c_str(), turn, placesOf(*layout).c_str());
}

void printHead() {
    for (std::string_view name :
         {kBackgroundPicture, placement(E::Image1).picture, placement(E::Image3).picture}) {
        const std::string copy = webCopy(name);
        std::printf(
            "<link rel=\"preload\" as=\"image\" href=\"%s\" imagesrcset=\"%s\" "
            "fetchpriority=\"high\">\n",
            copy.c_str(), sources(copy).c_str());
    }
}

void printStage() {
    for (E id : kTitlePictures) {
        const std::string name(elementInfo(id).name);
        const std::string picture = webCopy(placement(id).picture);
        const bool shown = id == E::Image1 || id == E::Image3;
        std::printf(
            "<button id=\"%s\" class=\"el image\" type=\"button\" aria-label=\"%s\" "
            "style=\"--fill:transparent;"
            "z-index:%d\"%s><img src=\"%s\" srcset=\"%s\" alt=\"\" draggable=\"false\"></button>\n",
            name.c_str(), std::string(spokenName(id)).c_str(), stackLevel(id),
            shown ? "" : " hidden", picture.c_str(), sources(picture).c_str());
    }
}

}  // namespace
}  // namespace janken

int main() {
    std::printf("--- style\n");
    janken::printStyle();
    std::printf("--- head\n");
    janken::printHead();
    std::printf("--- stage\n");
    janken::printStage();
    return 0;
}
