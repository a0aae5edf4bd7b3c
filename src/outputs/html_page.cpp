/*
 * Holds the one style sheet shared by every page the program writes, and writes the head that
 * carries it. The sheet first sets the screen layout, then an @media print block overrides it for
 * paper. In print, each report page starts on a new sheet at a fixed 9.5 pt, receptor charts go
 * two to a row, table headers repeat on each printed page, and headings are kept with what follows
 * them. htmlPageHead puts the sheet into each page's head, followed by any rules of that page
 * alone.
 */
#include "outputs/html_page.hpp"

namespace {
// Every report page fits the printable width of A4 and US letter at its print size (78
// characters of 9.5 pt monospace are 149 mm), and on a screen its font shrinks with the window
// so that a line never runs out of its box.
constexpr std::string_view kStyle = R"(
*{box-sizing:border-box}
html{background:#fff;color:#1a1a1a}
body{font:16px/1.45 "DejaVu Sans",Verdana,Arial,sans-serif;margin:0 auto;max-width:62rem;padding:1rem 1.5rem 3rem}
h1,h2,h3,p,li,figcaption,th,td{overflow-wrap:anywhere}
header{border-bottom:3px solid #1a1a1a;margin-bottom:1rem}
.program{font-size:.85rem;letter-spacing:.08em;text-transform:uppercase;margin:0}
h1{font-size:1.6rem;margin:.2rem 0 .4rem}
.facility,.run-date{margin:.3rem 0}
h2{font-size:1.25rem;border-bottom:1px solid #999;margin:2rem 0 .8rem;padding-bottom:.2rem}
h3{font-size:1rem;margin:1rem 0 .4rem}
.verdict{font-size:1.15rem;font-weight:bold;padding:.5rem .8rem;border:3px solid #1a1a1a}
.verdict.fails{border:6px double #1a1a1a}
.early{border:3px dashed #1a1a1a;padding:.2rem 1rem}
.early h2{border:none;margin-top:.5rem}
.note{font-weight:bold}
figure{margin:1rem 0;break-inside:avoid}
data{white-space:nowrap}
figcaption{font-size:.9rem;margin-top:.4rem}
svg{display:block;width:100%;height:auto}
svg text{font-family:"DejaVu Sans",Verdana,Arial,sans-serif}
svg .halo{paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}
svg.gauge,svg.vent-doses{max-width:48rem}
#wind figure{display:flex;flex-wrap:wrap;align-items:center;gap:0 1.5rem}
#wind svg{width:26rem;max-width:100%}
#wind figcaption{flex:1 1 14rem}
.receptor-charts{display:grid;grid-template-columns:repeat(auto-fill,minmax(18rem,1fr));gap:1rem}
.receptor-charts figure{margin:0}
table{border-collapse:collapse;font-size:.9rem;margin:1rem 0}
th,td{border:1px solid #999;padding:.15rem .6rem;text-align:right}
caption{text-align:left;font-weight:bold;padding:.3rem 0}
.vent-inputs,.vent-results,.vent-directions,.worked-steps,.sensitivity,.distributions{font-size:.8rem}
.distributions td:nth-child(2),.distributions td:nth-child(4){text-align:left}
.sensitivity td,.distributions td:nth-child(n+5){overflow-wrap:normal;white-space:nowrap}
.vent-inputs th,.vent-inputs td,.vent-results th,.vent-results td,.vent-directions th,.vent-directions td{padding:.15rem .3rem;overflow-wrap:normal}
@media (max-width:36rem){.vent-inputs th,.vent-inputs td,.vent-results th,.vent-results td,.vent-directions th,.vent-directions td{overflow-wrap:anywhere}}
tfoot th,tfoot td,.critical-row th,.critical-row td{font-weight:bold}
.worked-steps th,.worked-steps td{text-align:left;vertical-align:top;padding:.2rem .4rem}
.worked-steps tbody th{font-weight:normal}
.report-page pre{font-family:"DejaVu Sans Mono","Liberation Mono",monospace;font-size:clamp(4px,calc((100vw - 5rem)/50),13px);line-height:1.25;border:1px solid #999;padding:.5rem;margin:0 0 1rem}
@page{margin:15mm}
.annual-facility dt,.signature dt{font-weight:bold}
#annual-report th,#comparison th{overflow-wrap:normal}
@media (max-width:36rem){#annual-report th,#annual-report td,#comparison th,#comparison td{overflow-wrap:anywhere}}
.annual-vents td:last-child,.annual-nearest td,.annual-files th,.annual-files td,#comparison td,#comparison th{text-align:left}
.annual-facility dd{margin:0 0 .3rem 1.5rem}
.annual-files code{font-size:.75rem;overflow-wrap:anywhere}
.annual-accounting{font-family:"DejaVu Sans Mono","Liberation Mono",monospace;font-size:clamp(4px,calc((100vw - 5rem)/54),12px);line-height:1.25;white-space:pre-wrap;overflow-wrap:anywhere}
.signature{display:grid;grid-template-columns:max-content 1fr;gap:1.2rem 1rem;max-width:36rem;margin:1.5rem 0}
.signature dd{margin:0;border-bottom:1px solid #1a1a1a;min-height:1.6rem}
@media print{
body{max-width:none;padding:0;font-size:10pt}
h1,h2,h3,caption,.run-date{break-after:avoid}
h2+*,h3+*,figcaption{break-before:avoid}
figure,svg,.verdict,.margin,.note,tr,li,dl,.certification,.compared-verdict,.annual-result{break-inside:avoid}
thead{display:table-header-group}
p{orphans:3;widows:3}
h2{margin-top:1.2rem}
svg.gauge{max-height:32mm}
svg.vent-doses{max-height:120mm;width:auto;max-width:100%}
#wind svg{width:95mm}
.receptor-charts{grid-template-columns:repeat(2,1fr)}
.receptor-charts svg{max-height:85mm}
#report>h2{display:none}
.report-page{break-before:page}
.report-page h3{margin-top:0}
.report-page pre{font-size:9.5pt;line-height:1.15;border:none;padding:0}
.annual-accounting{font-size:8pt}
}
)";
}  // namespace

// `title` goes between the title tags exactly as given, so the caller must escape it; the report
// does so with htmlText. An empty `extraStyle` leaves the shared sheet as it is.
std::string htmlPageHead(std::string_view title, std::string_view extraStyle) {
  // The charset declaration comes first so the page is read as UTF-8 from the start. The viewport
  // line lets the page take the device's width, which the sheet's rem widths and clamp() font
  // sizes rely on. `extraStyle` follows the shared sheet, so its rules win over shared rules of
  // equal specificity by coming later in the cascade.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" + std::string(title) + "</title>\n<style>" + std::string(kStyle) + std::string(extraStyle) +
         "</style>\n</head>\n";
}
