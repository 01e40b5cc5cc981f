/*
 * Checks Value, which holds one of several kinds of data and remembers which. Equality is strict
 * about the kind, while the As readers also take another kind where the value fits and throw
 * ValueError otherwise. Looking up a key is lenient instead: a missing key, or a Value that is no
 * map, gives null.
 */
#include "Engine/Base/Value.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

enum class Gear { Reverse = -1, Neutral, First, Second };

TEST(Value, KindsNeverBlur) {
    // The values look alike but differ in kind. Each is compared with each in both orders, so
    // equality may hold on the diagonal alone. A new kind needs an entry here to be covered.
    const Value values[] = {Value(1),
                            Value(std::int64_t{1}),
                            Value(1.0f),
                            Value(1.0),
                            Value("1"),
                            Value(true),
                            Value(Gear::First),
                            Value(Bytes{1}),
                            Value(ValueList{Value(1)}),
                            Value()};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        for (std::size_t j = 0; j < std::size(values); ++j) {
            EXPECT_EQ(values[i] == values[j], i == j) << i << " against " << j;
        }
    }
    EXPECT_EQ(values[0].GetKind(), Value::Kind::Int);
    EXPECT_EQ(values[1].GetKind(), Value::Kind::Long);
    EXPECT_EQ(values[2].GetKind(), Value::Kind::Float);
    EXPECT_EQ(values[3].GetKind(), Value::Kind::Double);
}

TEST(Value, ReadsNumbersAcrossKindsOnlyWhereTheyFit) {
    // The size of the number decides, not the kind it is stored as: 42 fits an int, while 2 to the
    // 40th below does not.
    EXPECT_EQ(Value(std::int64_t{42}).AsInt(), 42);
    EXPECT_THROW(Value(std::int64_t{1} << 40).AsInt(), ValueError);
    EXPECT_EQ(Value(7).AsLong(), 7);
    EXPECT_EQ(Value(2).AsFloat(), 2.0f);
    EXPECT_EQ(Value(0.5f).AsDouble(), 0.5);
    // A double is refused as an int even when it is whole, so no fraction can get lost unnoticed.
    EXPECT_THROW(Value(1.0).AsInt(), ValueError);
    EXPECT_THROW(Value("1").AsInt(), ValueError);
    EXPECT_THROW(Value(1).AsBool(), ValueError);
    EXPECT_THROW(Value(1).AsText(), ValueError);
    EXPECT_THROW(Value().AsMap(), ValueError);
}

TEST(Value, ReadsEnumeratorsByValueNumberOrName) {
    EXPECT_EQ(Value(Gear::Second).AsEnum<Gear>(), Gear::Second);
    EXPECT_EQ(Value(-1).AsEnum<Gear>(), Gear::Reverse);
    EXPECT_EQ(Value("Neutral").AsEnum<Gear>(), Gear::Neutral);
    EXPECT_THROW(Value("Fifth").AsEnum<Gear>(), ValueError);
    // The name travels with the value, so it can be written out where the C++ type is not known.
    EXPECT_EQ(Value(Gear::First).GetIf<Enumerator>()->name, "First");
}

TEST(Value, MapsKeepInsertionOrderAndChainLookups) {
    ValueMap map{{"zeta", Value(1)}, {"alpha", Value(2)}};
    map["mid"] = Value("x");
    // An existing key keeps its place, so "zeta" stays first; a new key such as "mid" goes to the
    // end.
    map["zeta"] = Value(3); // replaced in place
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(*map.Find("zeta"), Value(3));
    EXPECT_TRUE(map.Remove("alpha"));
    // The result tells whether the key was there, so removing it a second time gives false and is
    // no error.
    EXPECT_FALSE(map.Remove("alpha"));
    EXPECT_EQ(map.size(), 2u);

    const Value root(ValueMap{{"a", Value(ValueMap{{"b", Value(5)}})}});
    EXPECT_EQ(root["a"]["b"], Value(5));
    // The missing key gives null, and looking up a key in null gives null again, so a chain needs
    // no check at each step. AsMap on null throws instead.
    EXPECT_TRUE(root["a"]["missing"]["deeper"].IsNull());
    EXPECT_TRUE(Value(3)["key"].IsNull());
    // Order matters to equality.
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}, {"b", Value(2)}}), Value(ValueMap{{"b", Value(2)}, {"a", Value(1)}}));
}

TEST(Value, OptionalsAndBytes) {
    EXPECT_TRUE(Value(std::optional<int>()).IsNull());
    // A filled optional leaves no trace of having been optional; it equals the plain int.
    EXPECT_EQ(Value(std::optional<int>(4)), Value(4));
    EXPECT_EQ(*Value(Bytes{1, 2}).GetIf<Bytes>(), (Bytes{1, 2}));
}

} // namespace
} // namespace Axle
