#include "platform/data_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/data_value.h"

namespace vt {
namespace {

// Reads in binary mode so that line ends stay as stored, which the byte comparison depends on. A
// file that cannot be opened gives an empty string, not an error.
std::string read_fixture(const std::string& name) {
    std::ifstream in(std::string(VT_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(DataValue, AccessorsAndDefaults) {
    data_value t = data_value::make_table();
    t.set("name", "AABA").set("depth", 2).set("ratio", 0.25).set("on", true);
    EXPECT_EQ(t["name"].as_string(), "AABA");
    EXPECT_EQ(t["depth"].as_int(), 2);
    EXPECT_TRUE(t["depth"].is_whole());
    EXPECT_FALSE(t["ratio"].is_whole());
    EXPECT_DOUBLE_EQ(t["ratio"].as_number(), 0.25);
    EXPECT_TRUE(t["on"].as_bool());
    // Absent keys and wrong kinds give nil or the default, at any depth.
    EXPECT_TRUE(t["missing"].is_nil());
    EXPECT_TRUE(t["missing"]["deeper"].is_nil());
    EXPECT_EQ(t["missing"].as_int(7), 7);
    // A value of the wrong kind is not converted; the caller's default comes back.
    EXPECT_EQ(t["name"].as_int(-1), -1);
    EXPECT_EQ(t["depth"].as_string("x"), "x");
    // Numbers do not count as true, not even a nonzero one.
    EXPECT_FALSE(t["depth"].as_bool());
    // Setting nil removes the key.
    t.set("on", data_value());
    EXPECT_FALSE(t.has("on"));
    EXPECT_EQ(t.size(), 3u);

    // Starts as nil and becomes a list with the first push_back.
    data_value l;
    l.push_back(1);
    l.push_back("two");
    EXPECT_TRUE(l.is_list());
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(l.at(1).as_string(), "two");
    EXPECT_TRUE(l.at(5).is_nil());
    // A text key on a list gives nil rather than an error.
    EXPECT_TRUE(l["x"].is_nil());

    // Whole doubles are whole numbers; copies are deep.
    EXPECT_TRUE(data_value(3.0).is_whole());
    EXPECT_EQ(data_value(3.0), data_value(3));
    data_value copy = t;
    copy.field("name") = "AAAJ";
    EXPECT_EQ(t["name"].as_string(), "AABA");
    // Self-assignment from inside the tree.
    data_value nested = data_value::make_table();
    nested.field("inner").set("k", 5);
    // The right side lives inside the value being overwritten. Assignment must secure it before
    // the old content is released, or it would read freed memory.
    nested = nested["inner"];
    EXPECT_EQ(nested["k"].as_int(), 5);
}

TEST(DataFile, LevelFileRoundTripsByteForByte) {
    std::string text = read_fixture("level_small.dat");
    // Stops here when the fixture is missing, since that reads as empty text.
    ASSERT_FALSE(text.empty());
    auto r = parse_data_file(text);
    ASSERT_TRUE(r.ok()) << r.error->to_string();
    const data_value& v = r.value;
    EXPECT_EQ(v["mode"].as_string(), "puzzle");
    EXPECT_EQ(v["cells"].size(), 24u);
    EXPECT_TRUE(v["cells"].is_list());
    EXPECT_TRUE(v["undo_stack"].is_list());
    EXPECT_TRUE(v["color_picker_params"].is_table());  // keys 1..12 stay keys
    // Number keys are looked up with a double, while text keys use the brackets operator.
    EXPECT_EQ(v["color_picker_params"].get(12.0)["freq"].as_int(), 36);
    EXPECT_DOUBLE_EQ(v["tile_r"].as_number(), 25.714285714286);
    EXPECT_EQ(write_data_file(v), text);

    // And through JSON and back, the same text again.
    nlohmann::json j = v;
    // Whole numbers must become JSON integers, or the text written after the way back could
    // differ.
    EXPECT_TRUE(j["cells"][0].is_number_integer());
    EXPECT_TRUE(j["color_picker_params"].is_object());
    EXPECT_EQ(write_data_file(j.get<data_value>()), text);
    // Goes through real JSON text as well, not only through the library's objects in memory.
    EXPECT_EQ(data_from_json(nlohmann::json::parse(j.dump())), v);
}

TEST(DataFile, ExactLayout) {
    data_value t = data_value::make_table();
    // Keys 1 to 12 here and items 1 to 12 below look alike, yet the table must be written with
    // bracketed keys and the list without. Twelve also shows that the keys sort as numbers, since
    // as text 10 would come before 2.
    data_value twelve_keys = data_value::make_table();
    data_value twelve_items = data_value::make_list();
    for (int k = 1; k <= 12; ++k) {
        twelve_keys.set(k, k * 10);
        twelve_items.push_back(k);
    }
    // The fields are set out of order on purpose; the expected text has them sorted by name.
    t.set("num_rows", 1).set("num_cols", 2).set("color_picker", data_value::make_list());
    t.set("color_picker_params", data_value::make_table()).set("cells", twelve_items);
    t.set("keys", twelve_keys).set("tile_r", 180.0 / 7).set("mode", "puzzle").set("on", false);
    data_value entry = data_value::make_table();
    entry.set("freq", 1).set("count", 2).set("color", 3);
    data_value counters;
    counters.push_back(entry);
    t.set("counters", counters);
    std::string text = write_data_file(t);

    std::string expected = "return {\n    cells = {\n";
    for (int k = 1; k <= 12; ++k) expected += "        " + std::to_string(k) + ",\n";
    expected +=
        "    },\n"
        "    color_picker = {\n    },\n"
        "    color_picker_params = {\n    },\n"
        "    counters = {\n"
        "        {\n"
        "            color = 3,\n"
        "            count = 2,\n"
        "            freq = 1,\n"
        "        },\n"
        "    },\n"
        "    keys = {\n";
    for (int k = 1; k <= 12; ++k)
        expected += "        [" + std::to_string(k) + "] = " + std::to_string(k * 10) + ",\n";
    expected +=
        "    },\n"
        "    mode = \"puzzle\",\n"
        "    num_cols = 2,\n"
        "    num_rows = 1,\n"
        "    on = false,\n"
        "    tile_r = 25.714285714286,\n"
        "}";
    EXPECT_EQ(text, expected);
    // An empty table is written just like an empty list, so this text alone cannot tell them
    // apart.
    EXPECT_EQ(write_data_file(data_value::make_table()), "return {\n}");
}

TEST(DataFile, Numbers) {
    // Fractions are written with 14 significant digits, so 180 / 7 becomes 25.714285714286.
    // Negative zero loses its sign, and 1e20 is spelled out because it is whole.
    struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {-3, "-3"},           {1621, "1621"},  {0.5, "0.5"},
        {180.0 / 7, "25.714285714286"},           {1e-7, "1e-07"}, {1e20, "100000000000000000000"},
        {-0.0, "0"},        {1.0 / 3, "0.33333333333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_data_number(c.value), c.text) << c.value;
        auto r = parse_data_file(std::string("return ") + c.text);
        ASSERT_TRUE(r.ok()) << c.text;
        // The tolerance is relative because digits beyond the fourteenth are lost. For zero it
        // shrinks to nothing and demands an exact match.
        EXPECT_NEAR(r.value.as_number(), c.value, std::fabs(c.value) * 1e-13) << c.text;
    }
    // A whole double of any size is written in full and reads back the same.
    for (double huge : {1.1111111111111112e+63, -1.7976931348623157e308}) {
        std::string text = format_data_number(huge);
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        EXPECT_EQ(parse_data_file("return " + text).value.as_number(), huge) << text;
    }
    // Large integers keep every digit; specials come back.
    auto big = parse_data_file("return {9007199254740993, -9223372036854775808, 1e999, -1e999, 0/0}");
    ASSERT_TRUE(big.ok()) << big.error->to_string();
    EXPECT_EQ(big.value.at(0).as_int(), 9007199254740993LL);
    EXPECT_EQ(big.value.at(1).as_int(), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(std::isinf(big.value.at(2).as_number()));
    EXPECT_TRUE(std::isnan(big.value.at(4).as_number()));
    EXPECT_EQ(write_data_file(big.value),
              "return {\n    9007199254740993,\n    -9223372036854775808,\n    1e999,\n    -1e999,\n    0/0,\n}");
}

TEST(DataFile, NumbersWithAFractionWriteTheSameTextOnceRead) {
    // Where 14 digits would round the fraction away, the number read back would be whole
    // and be written differently the next time.
    for (double d : {123456789012345.5, -123456789012345.25, 99999999999999.5, 1e15 + 0.5, 4503599627370495.5,
                     0.1, 180.0 / 7, 1e-300}) {
        const std::string once = write_data_file(data_value(d));
        auto r = parse_data_file(once);
        ASSERT_TRUE(r.ok()) << once;
        EXPECT_EQ(write_data_file(r.value), once) << d;
        EXPECT_FALSE(r.value.is_whole()) << once;
    }
}

TEST(DataFile, StringsAndOddKeysRoundTrip) {
    data_value t = data_value::make_table();
    t.set("quote", "say \"hi\"\\ \n\ttab \x01 done");
    t.set("utf8", "caf\xC3\xA9");
    // None of these can stand as a bare name: one has a space, "end" is a reserved word in Lua,
    // whose table syntax this follows, one starts with a digit and one is a number. All need the
    // bracketed form.
    t.set("two words", 1).set("end", 2).set("9lives", 3).set(-2.5, "neg");
    std::string text = write_data_file(t);
    EXPECT_NE(text.find("[\"two words\"] = 1,"), std::string::npos);
    EXPECT_NE(text.find("[\"end\"] = 2,"), std::string::npos);
    EXPECT_NE(text.find("[-2.5] = \"neg\","), std::string::npos);
    auto r = parse_data_file(text);
    ASSERT_TRUE(r.ok()) << r.error->to_string();
    EXPECT_EQ(r.value, t);
    EXPECT_EQ(write_data_file(r.value), text);
}

TEST(DataFile, ReadsHandWrittenLiberties) {
    // Covers what the writer does not produce: a byte order mark, comments, a missing return,
    // single quotes, semicolons, long strings, hex and exponents.
    auto r = parse_data_file(
        "\xEF\xBB\xBF-- a level by hand\n"
        "{ name = 'AB\\65', list = {1; 2; 3}, [\"k\"] = [[long\nstring]], --[[ block\n comment ]]\n"
        "  mixed = {10, 20, x = 1}, gone = nil, neg = - 4, hex = 0x1F, e = 2E2 }");
    ASSERT_TRUE(r.ok()) << r.error->to_string();
    const data_value& v = r.value;
    // The escape \65 is a decimal character code, the letter A.
    EXPECT_EQ(v["name"].as_string(), "ABA");
    EXPECT_TRUE(v["list"].is_list());
    EXPECT_EQ(v["list"].size(), 3u);
    EXPECT_EQ(v["k"].as_string(), "long\nstring");
    // One named field turns the whole thing into a table; the unnamed items then take the keys 1
    // and 2.
    EXPECT_TRUE(v["mixed"].is_table());
    EXPECT_EQ(v["mixed"].get(2.0).as_int(), 20);
    EXPECT_EQ(v["mixed"]["x"].as_int(), 1);
    // A field set to nil is the same as a field that is absent.
    EXPECT_FALSE(v.has("gone"));
    EXPECT_EQ(v["neg"].as_int(), -4);
    EXPECT_EQ(v["hex"].as_int(), 31);
    // 2E2 is written as a float but has no fraction, so it counts as whole.
    EXPECT_TRUE(v["e"].is_whole());
    EXPECT_EQ(v["e"].as_int(), 200);
    // An empty table reads as an empty list.
    EXPECT_TRUE(parse_data_file("return {}").value.is_list());
}

TEST(DataFile, BadInputNamesLineAndColumn) {
    struct {
        const char* text;
        int line, column;
        const char* words;
    } cases[] = {
        {"return {\n    a = 1,\n    b = ,\n}", 3, 9, "expected a value"},
        {"return {\n    a = 1\n    b = 2,\n}", 3, 5, "expected ',' or '}'"},
        {"return {\n    a = 1,\n", 1, 8, "unclosed '{'"},
        {"return {\n    s = \"open,\n}", 2, 9, "unfinished string"},
        {"return {\n    a = 1,\n    a = 2,\n}", 3, 5, "duplicate key 'a'"},
        {"return {\n    [true] = 1,\n}", 2, 5, "a key must be"},
        {"return {\n    x = 12ab,\n}", 2, 9, "malformed number"},
        {"return {\n    x = os.exit(),\n}", 2, 9, "unexpected name 'os'"},
        {"return {} extra", 1, 11, "unexpected text"},
        {"", 1, 1, "no record"},
        {"return {\n    [1] = 1,\n    2,\n}", 1, 8, "duplicate key [1]"},
        {"return {\n    s = \"\\q\",\n}", 2, 10, "unknown escape"},
    };
    for (const auto& c : cases) {
        auto r = parse_data_file(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error->line, c.line) << c.text << " -> " << r.error->to_string();
        EXPECT_EQ(r.error->column, c.column) << c.text << " -> " << r.error->to_string();
        EXPECT_NE(r.error->message.find(c.words), std::string::npos) << r.error->to_string();
    }
    // Deep nesting is refused, not a crash.
    std::string deep = "return " + std::string(100000, '{') + std::string(100000, '}');
    auto r = parse_data_file(deep);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error->message.find("nested too deeply"), std::string::npos);
    // So is text beyond the size any data file has.
    std::string huge = "return \"" + std::string(max_data_text_bytes, 'x') + "\"";
    r = parse_data_file(huge);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error->message.find("larger than"), std::string::npos);
}

TEST(DataValueJson, KindsAndKeys) {
    // Keys such as "12" and "-3" become numbers because they read back as the same text. "01" has
    // to stay text, since the number 1 would come back as "1".
    auto j = nlohmann::json::parse(
        R"({"a": [1, 2.5, "x", true, null], "o": {"1": "one", "12": "twelve", "01": "zero-one", "-3": 3},
            "e": {}, "f": 3.0, "big": 18446744073709551615})");
    data_value v = data_from_json(j);
    EXPECT_TRUE(v["a"].is_list());
    EXPECT_TRUE(v["a"].at(0).is_whole());
    EXPECT_FALSE(v["a"].at(1).is_whole());
    EXPECT_TRUE(v["a"].at(4).is_nil());
    EXPECT_EQ(v["o"].get(12.0).as_string(), "twelve");
    EXPECT_EQ(v["o"].get(-3.0).as_int(), 3);
    EXPECT_EQ(v["o"]["01"].as_string(), "zero-one");
    // JSON tells {} from [], so an empty object stays a table here, unlike an empty table in the
    // data format.
    EXPECT_TRUE(v["e"].is_table());
    EXPECT_TRUE(v["f"].is_whole());
    // Too large for a signed 64-bit integer, so it is kept as a double.
    EXPECT_DOUBLE_EQ(v["big"].as_number(), 18446744073709551615.0);
    nlohmann::json back = data_to_json(v);
    // 3.0 went in and the integer 3 comes out: whole doubles do not keep their fractional form.
    EXPECT_TRUE(back["f"].is_number_integer());
    EXPECT_EQ(back["o"], j["o"]);
    EXPECT_TRUE(back["e"].is_object());
    EXPECT_TRUE(back["a"][4].is_null());
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(DataValueJson, NestingIsBounded) {
    const std::string deep = "{\"zz\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    EXPECT_FALSE(json_depth_within(deep));
    EXPECT_TRUE(json_depth_within("{\"a\":[[1]],\"s\":\"[[[[\\\"[[[\"}", 3)) << "brackets in strings do not count";
    EXPECT_FALSE(json_depth_within("[[[[1]]]]", 3));
    // A tree built elsewhere deeper than the bound reads as nil below it, not a crash.
    nlohmann::json j = 1;
    for (int i = 0; i < max_json_depth + 10; ++i) j = nlohmann::json::array({j});
    data_value v = data_from_json(j);
    int depth = 0;
    for (const data_value* p = &v; p->is_list(); p = &p->at(0)) ++depth;
    EXPECT_EQ(depth, max_json_depth);
}

// data_to_json_text writes text without building the library's tree. It has to agree with the
// library byte for byte, which is why number forms, escapes and key order are all compared with
// dump().
TEST(DataValueJson, DirectTextMatchesTheJsonLibrary) {
    data_value v = data_value::make_table();
    data_value list;
    for (double d : {0.1, 1e-7, 180.0 / 7, 1e20, -2.5, 1.5e300, 0.125}) list.push_back(d);
    list.push_back(std::int64_t{-9007199254740993});
    list.push_back(true);
    list.push_back(data_value());
    v.set("numbers", list);
    v.set("text", "quote\" back\\ nl\n tab\t bell\x07 del\x7f caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2");
    // The library sorts object keys as text, giving 12, 1x, 3, b. A direct writer that kept the
    // number order would put 3 before 12.
    v.set("keys", data_value::make_table().set(12, "a").set(3, "b").set("1x", "c").set("b", data_value::make_list()));
    v.set("empty_table", data_value::make_table());
    std::string direct = data_to_json_text(v);
    EXPECT_EQ(direct, data_to_json(v).dump());
    EXPECT_EQ(data_from_json(nlohmann::json::parse(direct)), v);

    // Bytes that are not UTF-8 are repaired as the library's "replace" mode does.
    data_value bad("ok\xff\xC3(\xED\xA0\x80 end");
    // The library throws on invalid UTF-8 by default, so the replace mode is asked for. The string
    // holds a stray byte, a sequence cut short and an encoded surrogate.
    EXPECT_EQ(data_to_json_text(bad), data_to_json(bad).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    EXPECT_NO_THROW({
        const auto parsed = nlohmann::json::parse(data_to_json_text(bad));
        EXPECT_TRUE(parsed.is_string());
    });
    // Every double reads back exactly, down to the smallest.
    for (double d : {5e-324, 2.2250738585072014e-308, 0.1 + 0.2, 1.0 / 3})
        EXPECT_EQ(nlohmann::json::parse(data_to_json_text(data_value(d))).get<double>(), d);
    // Non-finite numbers have no JSON form.
    EXPECT_EQ(data_to_json_text(data_value(std::numeric_limits<double>::infinity())), "null");
}

}  // namespace
}  // namespace vt
