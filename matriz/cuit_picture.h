#pragma once
// A CUIT or CUIL is kept as its eleven digits: the reports and exports read the field as a
// number and print it through this picture, so the forms store what the picture takes in.
namespace matriz {

inline constexpr const char* kCuitPicture = "@p##-########-#pb";

}  // namespace matriz
