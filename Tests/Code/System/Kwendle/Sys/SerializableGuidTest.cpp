/*
 * Checks that a GUID kept as text compares, hashes and prints by its value, whatever format the
 * text has, and when that text is rewritten.
 */
#include "Code/System/Kwendle/Sys/SerializableGuid.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

constexpr std::string_view k_text = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Fills only the text field, as loading would, so the value has to be parsed on first use.
SerializableGuid Restored(std::string text) {
    SerializableGuid guid;
    guid.m_guidString = std::move(text);
    return guid;
}

TEST(SerializableGuidTest, RestoredCopiesCompareAndHashByValueBeforeAndAfterReading) {
    const SerializableGuid first = Restored(std::string(k_text));
    // The same GUID in upper case, with braces and without hyphens.
    const SerializableGuid second = Restored("{0F8FAD5BD9CB469FA16570867728950E}");
    EXPECT_TRUE(first.Equals(second));
    EXPECT_EQ(first.GetHashCode(), second.GetHashCode());
    EXPECT_TRUE(first.Equals(*Guid::Parse(k_text)));
    EXPECT_EQ(second.ToString(), k_text);
    EXPECT_TRUE(Restored("(0f8fad5b-d9cb-469f-a165-70867728950e)").Equals(first));
    EXPECT_TRUE(SerializableGuid().GetGuid().IsEmpty());
    EXPECT_FALSE(SerializableGuid().IsInitialized());
    EXPECT_THROW(Restored("not a guid").GetGuid(), std::invalid_argument);
}

TEST(SerializableGuidTest, WritingTheHeldValueAgainLeavesTheTextAlone) {
    SerializableGuid guid(*Guid::Parse(k_text));
    EXPECT_TRUE(guid.IsInitialized());
    EXPECT_EQ(guid.m_guidString, k_text);
    // The marker text shows whether the setter writes: an equal value leaves it, a different one
    // replaces it.
    guid.m_guidString = "kept";
    guid.SetGuid(*Guid::Parse(k_text));
    EXPECT_EQ(guid.m_guidString, "kept");
    guid.SetGuid(Guid{});
    EXPECT_EQ(guid.m_guidString, "00000000-0000-0000-0000-000000000000");
}

} // namespace
} // namespace Axle
