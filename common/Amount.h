#pragma once
// Amounts of money and the other figures of a business (prices, costs,
// bids, rates) as text: what an editor shows in an edit box and writes into
// a parameter list, what it reads from what the user typed, and what it
// shows where nobody edits.
//
// The text an amount is kept in is the shortest that reads back as the same
// number, with "." whatever the locale and never with an exponent: 12499.99
// stays "12499.99" and a million "1000000" (a "%g" form would keep "12500"
// and "1e+06" and lose the cents). The display form has two decimals and
// groups the thousands: "12,499.99".
//
// What the user types may use "," or "." as the decimal separator, and the
// other one (or a blank, or "'") to group thousands:
//   "12499.99", "12499,99", "12,499.99", "12.499,99", "12 499,99" -> 12499.99
//   "1.234.567" (one separator several times: groups) -> 1234567
//   "12,5" and "12,4990" (one separator once: the decimals) -> 12.5, 12.499
//   "1390,-" (a dash for no decimals) -> 1390
// A lone separator with one to three digits before it (but not a lone 0)
// and exactly three after it reads two ways: "1.500" is 1500 where "." groups
// the thousands and 1.5 where it marks the decimals. Such a text is no
// amount: it is never guessed (Ambiguity names both readings). "0.500"
// and "1500.000" read one way only.
// Groups after the first must have three digits; a sign may lead; nothing
// else is an amount (no exponent, no letters, no currency).
//
// The round-trip text is never one that reads two ways: where the shortest
// text would ("12.499"), a 0 is added ("12.4990").
#include <optional>
#include <string>

class TAmount {
public:
    // The two readings of a text that reads two ways ("1.500": 1500 and 1.5).
    struct TReadings {
        double Grouped = 0;  // the separator groups the thousands
        double Decimal = 0;  // the separator marks the decimals
    };

    // The round-trip text ("0" for zero and minus zero; "" for NaN and infinities).
    static std::string ToText(double amount);
    // What the user typed, read by the rules above; nothing when it is no amount.
    // Blank text is no amount either: the caller decides what an empty edit means.
    static std::optional<double> Read(const std::string& text);
    // Both readings when the text reads two ways (and Read refuses it); nothing otherwise.
    static std::optional<TReadings> Ambiguity(const std::string& text);
    // Read, 0 when the text is no amount.
    static double ReadOrZero(const std::string& text);
    // Two decimals with the thousands grouped: "12,499.99", "-0.50".
    static std::string ToDisplayText(double amount);
};
