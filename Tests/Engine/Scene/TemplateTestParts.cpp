/*
 * Registers the assets and components that the tests' content can name, and defines a text format
 * whose items are single lines, so that several palettes can come from one source.
 */
#include "Tests/Engine/Scene/TemplateTestParts.h"

namespace Axle::TemplateTesting {

AXLE_REGISTER(Palette, Asset);
AXLE_REGISTER(GlossyPalette, Palette);
AXLE_REGISTER(LinkedPalette, Palette);
AXLE_REGISTER(Spinner, Component);
AXLE_REGISTER(Label, Component);
AXLE_REGISTER(Clicker, Component);

// A palette of one gloss value per line, "name=gloss"; an item picks its line.
const AssetFormat<Palette> k_paletteLines{{".pal"}, [](AssetSource& source) {
                                              const std::string text(AsText(source.bytes));
                                              const std::size_t at = text.find(source.item + "=");
                                              // An empty item would search for a bare "=" and
                                              // match the first line that has one, so it is
                                              // refused.
                                              if (source.item.empty() || at == std::string::npos) {
                                                  throw std::runtime_error("no line for \"" + source.item + "\"");
                                              }
                                              auto palette = std::make_shared<Palette>();
                                              // std::stof stops at the first character that is not
                                              // part of the number, so the lines that follow do
                                              // not matter.
                                              palette->m_gloss = std::stof(text.substr(at + source.item.size() + 1));
                                              return palette;
                                          }};

} // namespace Axle::TemplateTesting
