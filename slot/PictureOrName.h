#pragma once
// What a slot or a treasure cell shows for its record: the record's picture, or its name where
// the record has none. Assigned in place: cells are shown anew on every spin.

#include <string>

#include "catalogue/ImageRef.h"

template <typename Cell, typename Record>
void ShowPictureOrName(Cell& cell, const Record& record) {
    cell.imageVisible = !record.Image.IsNone();
    if (cell.imageVisible) {
        cell.image = record.Image;
        cell.NameText.clear();
    } else {
        cell.image = {};
        cell.NameText = record.GetNameStr();
    }
}
