#pragma once
// The shipped content in a folder of its own, with the Easy debt and its periods replaced, for
// tests that need a tax turn soon or a debt that cannot be paid.

#include "catalogue/ContentLoader.h"
#include "catalogue/JsonValue.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class DebtContent {
public:
    DebtContent(const std::string& name, const Json& turns, const Json& instalments) {
        folder_ =
            std::filesystem::temp_directory_path() / ("reeldebt-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::copy(ContentLoader::DefaultFolder(), folder_,
                              std::filesystem::copy_options::recursive);
        Json balance;
        {
            std::ifstream in(folder_ / "balance.json");
            balance = Json::parse(in);
        }
        balance["Stage_Turn_List"] = turns;
        balance["DifficultyData"]["Easy"]["Stage_Tax_GoldList"] = instalments;
        std::ofstream(folder_ / "balance.json") << balance.dump(2);
    }
    ~DebtContent() { std::filesystem::remove_all(folder_); }
    std::string Folder() const { return folder_.string(); }

private:
    std::filesystem::path folder_;
};
