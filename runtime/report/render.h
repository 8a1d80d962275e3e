#pragma once
// Renderers of the page model: onto any QPainter (preview images, printer, PDF).
// They need a QGuiApplication for the fonts.
#include <filesystem>
#include <string>

#include <QImage>
#include <QPointF>

#include "runtime/report/document.h"

class QPainter;
class QPrinter;

namespace rt::report {

// Paints `page` with its top-left paper corner at `origin` (device pixels) on a device
// of `dotsPerInch`. Font sizes follow the device's own resolution, so it must be the
// painter device's logical resolution.
void paintPage(QPainter& painter, const Page& page, double dotsPerInch, QPointF origin = {});

// One page on white paper at `dotsPerInch`.
QImage pageImage(const Document& document, int page, double dotsPerInch);

// Writes every page to a PDF file with the fonts embedded. False (and `error` set) when
// the file cannot be written.
bool writePdf(const Document& document, const std::filesystem::path& file, std::string* error = nullptr);

// Prints `copies` copies of every page on `printer`: the printer makes the copies when
// its driver can, otherwise the pages are sent that many times, collated.
bool printDocument(const Document& document, QPrinter& printer, int copies);

}  // namespace rt::report
