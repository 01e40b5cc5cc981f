/*
 * Follows a worksheet from an HTTP answer to a table of text cells, and loads importer settings
 * from provided content. The fixture turns the callback form of the fetch into a plain return
 * value by stepping the world, so a test can check the outcome on its next line. The servers are
 * real ones on loopback, and their routes are registered before they start. Malformed answers also
 * go straight to the parser, without a server.
 */
#include "Code/System/GoogleImporter/GoogleSheetReader.h"

#include "Code/System/GoogleImporter/GoogleImporterSettings.h"
#include "Tests/Engine/Net/LoopbackServer.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class GoogleSheetReaderTest : public WorldTest {
protected:
    /// Fetches and steps frames until the handler has heard.
    std::pair<std::optional<SheetTable>, std::string> Fetch(const WorksheetAddress& address) {
        // The outer optional tells whether the callback has run, the inner one whether it brought
        // a table, so a failed fetch still counts as an answer and ends the stepping.
        std::optional<std::pair<std::optional<SheetTable>, std::string>> heard;
        FetchWorksheet(address, [&](std::optional<SheetTable> table, const std::string& error) {
            heard.emplace(std::move(table), error);
        });
        EXPECT_TRUE(StepUntil([&] { return heard.has_value(); }));
        // The expectation above does not leave the function, so a fetch that never answers still
        // needs a value to return.
        return heard.value_or(std::pair{std::nullopt, "never answered"});
    }
};

TEST_F(GoogleSheetReaderTest, AWorksheetIsFetchedFromARealServerWithItsNameAndKeyEncoded) {
    LoopbackServer server;
    std::string path;
    std::string key;
    server->Get(R"(/sheets/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        path = request.path;
        key = request.get_param_value("key");
        response.set_content(R"json({"values": [["Cost", "CoM X", "Time (Seconds)"],
                                              [100, 0.25, "60", "extra"],
                                              ["250"]]})json",
                             "application/json");
    });
    server.Start();

    // An unescaped plus in a query decodes to a space and an unescaped ampersand splits
    // parameters, so these characters show whether encoding took place.
    const auto [table, error] = Fetch({server.Url("/sheets"), "abc", "Tyres & Wheels", "k/y+1"});
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(path, "/sheets/abc/values/Tyres & Wheels");
    EXPECT_EQ(key, "k/y+1") << "a key with reserved characters arrives whole";
    EXPECT_EQ(table->name, "Tyres & Wheels");
    EXPECT_EQ(table->columns, (std::vector<std::string>{"Cost", "CoM X", "Time (Seconds)"}));
    ASSERT_EQ(table->rows.size(), 2u);
    // The server sent the JSON number 100 here and the string "60" further on; the table holds
    // both as text.
    EXPECT_EQ(table->Cell(0, "Cost"), "100");
    EXPECT_EQ(table->Cell(0, "CoM X"), "0.25");
    EXPECT_EQ(table->rows[0].size(), 3u) << "cells past the header are dropped";
    EXPECT_EQ(table->Cell(1, "Time (Seconds)"), "") << "a short row reads empty";
    EXPECT_EQ(table->Cell(0, "cost"), "") << "columns match exactly";
}

TEST_F(GoogleSheetReaderTest, ARefusalOrAForeignAnswerGivesNoTableAndHidesTheAddress) {
    LoopbackServer server;
    server->Get("/denied/.*", [](const httplib::Request&, httplib::Response& response) { response.status = 403; });
    server->Get("/odd/.*", [](const httplib::Request&, httplib::Response& response) {
        // The header row is valid, but the second row has an object as its cell, and that refuses
        // the whole table.
        response.set_content(R"({"values": [["A"], [{"nested": 1}]]})", "application/json");
    });
    server.Start();

    const auto [denied, deniedError] = Fetch({server.Url("/denied"), "id", "Sheet", "secret-key"});
    EXPECT_FALSE(denied);
    EXPECT_EQ(deniedError, "status 403");
    const auto [odd, oddError] = Fetch({server.Url("/odd"), "id", "Sheet", "secret-key"});
    EXPECT_FALSE(odd);
    EXPECT_EQ(oddError.find("secret-key"), std::string::npos);

    // In order: no text, a root that is no object, values that are no array, a row that is no
    // array, and broken JSON.
    for (const char* answer : {"", "[]", R"({"values": 3})", R"({"values": [1]})", "{not json"}) {
        EXPECT_FALSE(ReadSheetValues("S", answer)) << answer;
    }
    EXPECT_TRUE(ReadSheetValues("S", R"({"values": []})")) << "an empty sheet is a sheet";
}

TEST_F(GoogleSheetReaderTest, TheImporterSettingsLoadFromContentWithTheirDefaults) {
    Resources::Provide("Import.asset.json", R"({"type": "GoogleWorksheetImporter",
        "googleSheets": [{"googleSheetName": "Upgrades", "googleSheetId": "xyz"}], "ignoreWorksheets": ["Notes"]})");
    const auto importer = Resources::Load<GoogleWorksheetImporter>("Import");
    ASSERT_TRUE(importer);
    // The content leaves this field out, so true can only come from the default.
    EXPECT_TRUE(importer->saveToResources);
    ASSERT_EQ(importer->googleSheets.size(), 1u);
    EXPECT_EQ(importer->googleSheets[0].googleSheetId, "xyz");
    EXPECT_FALSE(importer->spreadsheetClass.IsSet());
    EXPECT_EQ(GoogleOAuth().authPort, 7896);
    EXPECT_EQ(GoogleSFLocalisationImporter().numNonLangColumns, 3);
}

} // namespace
} // namespace Axle
