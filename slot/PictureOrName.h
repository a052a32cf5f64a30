#pragma once
// What a slot or a treasure cell shows for its record: the record's picture, or its name where
// the record has none.

#include <string>

#include "catalogue/ImageRef.h"

template <typename Cell, typename Record>
void ShowPictureOrName(Cell& cell, const Record& record) {
    cell.imageVisible = !record.Image.IsNone();
    cell.image = cell.imageVisible ? record.Image : ImageRef{};
    cell.NameText = cell.imageVisible ? std::string() : record.GetNameStr();
}
