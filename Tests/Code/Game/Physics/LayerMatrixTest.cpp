#include "Engine/Physics/Physics2D.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class LayerMatrixTest : public WorldTest {
protected:
    static int Layer(std::string_view name) {
        const std::optional<int> found = Layers::Find(name);
        EXPECT_TRUE(found) << name;
        return found.value_or(0);
    }
};

struct Pair {
    std::string_view a;
    std::string_view b;
    bool meet;
};

TEST_F(LayerMatrixTest, KeepsLanesShellsAntennasPickupsAndSensorsWhereTheyBelong) {
    constexpr Pair k_pairs[] = {
        // A truck stands on the ground and meets the set pieces of its lane; the shells of one side do not touch.
        {"Player Near", "Default", true},
        {"Opponent Far", "Default", true},
        {"Player Only", "Player Near", true},
        {"Player Near", "Player Far", false},
        {"Opponent Near", "Opponent Far", false},
        // The lanes never meet, whatever part of the truck.
        {"Player Near", "Opponent Near", false},
        {"Player Only", "Opponent Far", false},
        {"PlayerTruck", "OpponentTruck", false},
        {"Antenna Player", "Antenna Opponent", false},
        // An antenna hits the ground and scenery, never its own truck.
        {"Antenna Player", "Default", true},
        {"Antenna Player", "Player Near", false},
        {"Antenna Player", "Player Only", false},
        {"Antenna Opponent", "Opponent Far", false},
        // Pickups are for the player's truck alone.
        {"Pickups", "Player Near", true},
        {"Pickups", "Player Far", true},
        {"Pickups", "Player Only", true},
        {"Pickups", "Default", false},
        {"Pickups", "Opponent Near", false},
        {"Pickups", "Antenna Player", false},
        // A player sensor hears the player's truck and nothing else: not the loose things of its lane.
        {"Player Sensor", "Player Near", true},
        {"Player Sensor", "Player Far", true},
        {"Player Sensor", "PlayerTruck", true},
        {"Player Sensor", "Player Only", false},
        {"Player Sensor", "Default", false},
        {"Player Sensor", "Antenna Player", false},
        {"Player Sensor", "Opponent Near", false},
    };
    for (const Pair& pair : k_pairs) {
        EXPECT_EQ(Physics2D::LayersCollide(Layer(pair.a), Layer(pair.b)), pair.meet) << pair.a << " / " << pair.b;
        EXPECT_EQ(Physics2D::LayersCollide(Layer(pair.b), Layer(pair.a)), pair.meet) << "the matrix is symmetric";
    }
}

} // namespace
} // namespace Axle
