#pragma once
// The dialog of one data field of a service that a buyer fills in, without
// widgets: its name, tag, type and description, read from and written back
// to the field list's parameter list. An empty name or tag is refused, and
// the answer then asks for the dialog again with what was typed ("reedit").
#include <string>
#include <vector>

class TServiceFieldModel {
public:
    struct TType {
        std::string Caption;  // translated
        std::string Value;
    };

    // The field types offered: "caption===value" entries.
    static const std::vector<std::string>& FieldTypes();

    // Reads the field from the dialog's parameter list.
    void Load(const std::vector<std::string>& params);

    std::string Name;
    std::string Tag;
    std::string Type;
    std::string Description;

    // The types to choose from: the offered ones, and last a type stored
    // before and not offered, kept as it is.
    std::vector<TType> Types() const;
    // The place of Type among Types (the first when it has none).
    int TypeIndex() const;

    // Writes the field into Params; the refusal (translated, "reedit" is
    // then "yes"), or empty.
    std::string Save(std::vector<std::string>& params) const;
};
