// Injected into a test copy of the report page (the page itself has no script): measures the
// laid-out page and writes what it found, as JSON, into a <pre> element of the id
// "radovex-measure" at the end of the body, which `chromium --dump-dom` then hands back.
(function () {
  "use strict";
  const tolerance = 1; // px, or user units of an SVG
  const problems = [];

  function describe(el) {
    let name = el.tagName.toLowerCase();
    if (el.id) name += "#" + el.id;
    const cls = el.getAttribute("class");
    if (cls) name += "." + cls.trim().split(/\s+/).join(".");
    const section = el.closest("section[id]");
    if (section && section !== el) name += " in section#" + section.id;
    return name;
  }

  // Every box of the page: its content must fit it. Elements inside an SVG are checked below,
  // against the SVG's viewBox; inline boxes have no size of their own (clientWidth 0).
  let boxes = 0;
  for (const el of document.body.querySelectorAll("*")) {
    if (el.id === "radovex-measure") continue;
    if (el.ownerSVGElement) continue;
    if (el.clientWidth === 0 && el.clientHeight === 0) continue;
    boxes += 1;
    if (el.scrollWidth > el.clientWidth + tolerance) {
      problems.push(describe(el) + ": content " + el.scrollWidth + " px wide in a box " + el.clientWidth + " px wide");
    }
    if (el.scrollHeight > el.clientHeight + tolerance) {
      problems.push(describe(el) + ": content " + el.scrollHeight + " px high in a box " + el.clientHeight + " px high");
    }
  }
  const page = document.documentElement;
  if (page.scrollWidth > window.innerWidth + tolerance) {
    problems.push("the page is " + page.scrollWidth + " px wide in a window " + window.innerWidth + " px wide");
  }

  // Every text of every SVG: its box, taken back into the SVG's own units, must lie within the
  // viewBox.
  let texts = 0;
  for (const svg of document.querySelectorAll("svg")) {
    const box = svg.viewBox.baseVal;
    if (!box || box.width === 0 || box.height === 0) {
      problems.push(describe(svg) + ": no viewBox");
      continue;
    }
    const toUser = svg.getScreenCTM().inverse();
    for (const text of svg.querySelectorAll("text")) {
      texts += 1;
      const r = text.getBoundingClientRect();
      const a = new DOMPoint(r.left, r.top).matrixTransform(toUser);
      const b = new DOMPoint(r.right, r.bottom).matrixTransform(toUser);
      const left = Math.min(a.x, b.x), right = Math.max(a.x, b.x);
      const top = Math.min(a.y, b.y), bottom = Math.max(a.y, b.y);
      if (left < box.x - tolerance || top < box.y - tolerance ||
          right > box.x + box.width + tolerance || bottom > box.y + box.height + tolerance) {
        problems.push(describe(svg) + ": text \"" + text.textContent + "\" spans " +
                      [left, top, right, bottom].map((v) => v.toFixed(1)).join(" ") +
                      ", outside the viewBox " + [box.x, box.y, box.x + box.width, box.y + box.height].join(" "));
      }
    }
  }

  const out = document.createElement("pre");
  out.id = "radovex-measure";
  out.textContent = JSON.stringify({
    window: [window.innerWidth, window.innerHeight],
    pageHeight: page.scrollHeight,
    boxes: boxes,
    texts: texts,
    problems: problems,
  });
  document.body.appendChild(out);
})();
