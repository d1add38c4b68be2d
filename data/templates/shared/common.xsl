<?xml version="1.0" encoding="utf-8"?>
<!--
  Common templates of the pages.

  Master and body templates of every catalog type call the named templates
  below: texts in the page's language, the language resource, links to pages
  and pictures, prices, the navigation, the breadcrumb trail, the pager,
  the company's address and the style rules that every style shares.

  The page document is the one the generation rules of the master and body
  templates build (root "Page"); the parameters ($lang, $linkext, $css,
  $pagenum, $countonpage, ...) and the variable $resource come from the
  generated style sheet that includes this file.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation"
    xmlns:txt="urn:tolvex:texts"
    exclude-result-prefixes="tolvex txt">

  <!-- ==== built-in texts ================================================
       English texts of the pages. A language resource (its "text" elements
       with the same ids) replaces them for its language; a language without
       a resource, or a text its resource lacks, shows these. -->
  <txt:text id="number-format">point</txt:text>
  <txt:text id="skip-link">Skip to main content</txt:text>
  <txt:text id="main-navigation">Main navigation</txt:text>
  <txt:text id="languages">Languages</txt:text>
  <txt:text id="menu">Menu</txt:text>
  <txt:text id="section-navigation">In this section</txt:text>
  <txt:text id="breadcrumb">Breadcrumb</txt:text>
  <txt:text id="home">Home</txt:text>
  <txt:text id="pages">Pages</txt:text>
  <txt:text id="page">Page</txt:text>
  <txt:text id="previous-page">Previous</txt:text>
  <txt:text id="next-page">Next</txt:text>
  <txt:text id="nothing-yet">There is nothing to show here yet.</txt:text>
  <txt:text id="untitled">Untitled</txt:text>
  <txt:text id="all-rights-reserved">All rights reserved.</txt:text>
  <txt:text id="product-lines">Categories</txt:text>
  <txt:text id="products">Products</txt:text>
  <txt:text id="product-code">Product code</txt:text>
  <txt:text id="price">Price</txt:text>
  <txt:text id="prices">Prices</txt:text>
  <txt:text id="price-from">from</txt:text>
  <txt:text id="price-on-request">Price on request</txt:text>
  <txt:text id="minimum-quantity">Minimum order</txt:text>
  <txt:text id="options">Options</txt:text>
  <txt:text id="pictures">Pictures</txt:text>
  <txt:text id="specifications">Specifications</txt:text>
  <txt:text id="width">Width</txt:text>
  <txt:text id="length">Length</txt:text>
  <txt:text id="height">Height</txt:text>
  <txt:text id="diameter">Diameter</txt:text>
  <txt:text id="weight">Weight</txt:text>
  <txt:text id="material">Material</txt:text>
  <txt:text id="packing-details">Packing</txt:text>
  <txt:text id="dominant-color">Colour</txt:text>
  <txt:text id="colors">Colours</txt:text>
  <txt:text id="history">History</txt:text>
  <txt:text id="monthly-capacity">Monthly capacity</txt:text>
  <txt:text id="preparation-time">Ready to ship in (days)</txt:text>
  <txt:text id="contact">Contact</txt:text>
  <txt:text id="phone">Phone</txt:text>
  <txt:text id="fax">Fax</txt:text>
  <txt:text id="contact-person">Contact person</txt:text>
  <txt:text id="room-type">Room type</txt:text>
  <txt:text id="room-features">Room features</txt:text>
  <txt:text id="number-of-rooms">Number of rooms</txt:text>
  <txt:text id="breakfast">Breakfast</txt:text>
  <txt:text id="breakfast-included">Breakfast included</txt:text>
  <txt:text id="season-prices">Prices by season</txt:text>
  <txt:text id="season">Season</txt:text>
  <txt:text id="seasons">Seasons</txt:text>
  <txt:text id="high-season">High season</txt:text>
  <txt:text id="low-season">Low season</txt:text>
  <txt:text id="single-room">Single</txt:text>
  <txt:text id="double-room">Double</txt:text>
  <txt:text id="twin-room">Twin</txt:text>
  <txt:text id="triple-room">Triple</txt:text>
  <txt:text id="quadruple-room">Quadruple</txt:text>
  <txt:text id="additional-person">Additional person</txt:text>
  <txt:text id="facilities">Facilities</txt:text>
  <txt:text id="payments">Payment</txt:text>
  <txt:text id="languages-spoken">Languages spoken</txt:text>
  <txt:text id="location">Location</txt:text>
  <txt:text id="check-in">Check-in</txt:text>
  <txt:text id="check-out">Check-out</txt:text>
  <txt:text id="price-schedule">Price list</txt:text>
  <txt:text id="stock-code">Stock code</txt:text>
  <txt:text id="stock-codes">Stock codes</txt:text>
  <txt:text id="add-to-cart">Add to cart</txt:text>
  <txt:text id="view-cart">View cart</txt:text>
  <txt:text id="buy-now">Buy now</txt:text>
  <txt:text id="request-quote">Request a quote</txt:text>
  <txt:text id="package-services">Included in this package</txt:text>
  <txt:text id="free-trial">Free trial</txt:text>
  <txt:text id="trial">Trial</txt:text>
  <txt:text id="minimum-term">Minimum term</txt:text>
  <txt:text id="term">Term</txt:text>
  <txt:text id="period-1-day">day</txt:text>
  <txt:text id="period-n-day">days</txt:text>
  <txt:text id="period-1-week">week</txt:text>
  <txt:text id="period-n-week">weeks</txt:text>
  <txt:text id="period-1-month">month</txt:text>
  <txt:text id="period-n-month">months</txt:text>
  <txt:text id="period-1-quater">quarter</txt:text>
  <txt:text id="period-n-quater">quarters</txt:text>
  <txt:text id="period-1-year">year</txt:text>
  <txt:text id="period-n-year">years</txt:text>
  <txt:text id="smoking-rooms">Smoking rooms</txt:text>
  <txt:text id="proximity">Nearby</txt:text>
  <txt:text id="service-charge">Service charge</txt:text>
  <txt:text id="full-board">Full board included</txt:text>
  <txt:text id="instant-confirmation">Instant confirmation</txt:text>
  <txt:text id="price-notes">Notes on the prices</txt:text>
  <txt:text id="extras">Extras</txt:text>
  <txt:text id="extra-price">Extra</txt:text>
  <txt:text id="rate-persons">Persons per rate</txt:text>
  <txt:text id="restaurants">Our restaurants</txt:text>
  <txt:text id="opening-hours">Opening hours</txt:text>
  <txt:text id="main-dishes">Main dishes</txt:text>
  <txt:text id="address">Address</txt:text>
  <txt:text id="map">Map</txt:text>
  <txt:text id="email">E-mail</txt:text>
  <txt:text id="website">Web site</txt:text>
  <txt:text id="type-of-activity">Type of activity</txt:text>
  <txt:text id="legal-status">Legal status</txt:text>
  <txt:text id="year-of-foundation">Founded</txt:text>
  <txt:text id="employees">Employees</txt:text>
  <txt:text id="exports">Exports</txt:text>
  <txt:text id="product">Product</txt:text>
  <txt:text id="year">Year</txt:text>
  <txt:text id="volume">Volume</txt:text>
  <txt:text id="country">Country</txt:text>
  <txt:text id="note">Note</txt:text>
  <txt:text id="certificates">Certificates and awards</txt:text>
  <txt:text id="references">References</txt:text>
  <!-- Month names of the dates on the pages (a room's seasons). -->
  <txt:text id="month-1">January</txt:text>
  <txt:text id="month-2">February</txt:text>
  <txt:text id="month-3">March</txt:text>
  <txt:text id="month-4">April</txt:text>
  <txt:text id="month-5">May</txt:text>
  <txt:text id="month-6">June</txt:text>
  <txt:text id="month-7">July</txt:text>
  <txt:text id="month-8">August</txt:text>
  <txt:text id="month-9">September</txt:text>
  <txt:text id="month-10">October</txt:text>
  <txt:text id="month-11">November</txt:text>
  <txt:text id="month-12">December</txt:text>
  <!-- The countries' names of the reference database, for the addresses. -->
  <!-- countries: generated by make_country_texts.py from the reference database; do not edit -->
  <txt:text id="country-AD">Andorra</txt:text>
  <txt:text id="country-AE">United Arab Emirates</txt:text>
  <txt:text id="country-AF">Afghanistan</txt:text>
  <txt:text id="country-AG">Antigua and Barbuda</txt:text>
  <txt:text id="country-AI">Anguilla</txt:text>
  <txt:text id="country-AL">Albania</txt:text>
  <txt:text id="country-AM">Armenia</txt:text>
  <txt:text id="country-AO">Angola</txt:text>
  <txt:text id="country-AQ">Antarctica</txt:text>
  <txt:text id="country-AR">Argentina</txt:text>
  <txt:text id="country-AS">American Samoa</txt:text>
  <txt:text id="country-AT">Austria</txt:text>
  <txt:text id="country-AU">Australia</txt:text>
  <txt:text id="country-AW">Aruba</txt:text>
  <txt:text id="country-AX">Åland Islands</txt:text>
  <txt:text id="country-AZ">Azerbaijan</txt:text>
  <txt:text id="country-BA">Bosnia and Herzegovina</txt:text>
  <txt:text id="country-BB">Barbados</txt:text>
  <txt:text id="country-BD">Bangladesh</txt:text>
  <txt:text id="country-BE">Belgium</txt:text>
  <txt:text id="country-BF">Burkina Faso</txt:text>
  <txt:text id="country-BG">Bulgaria</txt:text>
  <txt:text id="country-BH">Bahrain</txt:text>
  <txt:text id="country-BI">Burundi</txt:text>
  <txt:text id="country-BJ">Benin</txt:text>
  <txt:text id="country-BL">Saint Barthélemy</txt:text>
  <txt:text id="country-BM">Bermuda</txt:text>
  <txt:text id="country-BN">Brunei Darussalam</txt:text>
  <txt:text id="country-BO">Bolivia</txt:text>
  <txt:text id="country-BQ">Bonaire, Sint Eustatius and Saba</txt:text>
  <txt:text id="country-BR">Brazil</txt:text>
  <txt:text id="country-BS">Bahamas</txt:text>
  <txt:text id="country-BT">Bhutan</txt:text>
  <txt:text id="country-BV">Bouvet Island</txt:text>
  <txt:text id="country-BW">Botswana</txt:text>
  <txt:text id="country-BY">Belarus</txt:text>
  <txt:text id="country-BZ">Belize</txt:text>
  <txt:text id="country-CA">Canada</txt:text>
  <txt:text id="country-CC">Cocos (Keeling) Islands</txt:text>
  <txt:text id="country-CD">Congo, The Democratic Republic of the</txt:text>
  <txt:text id="country-CF">Central African Republic</txt:text>
  <txt:text id="country-CG">Congo</txt:text>
  <txt:text id="country-CH">Switzerland</txt:text>
  <txt:text id="country-CI">Côte d'Ivoire</txt:text>
  <txt:text id="country-CK">Cook Islands</txt:text>
  <txt:text id="country-CL">Chile</txt:text>
  <txt:text id="country-CM">Cameroon</txt:text>
  <txt:text id="country-CN">China</txt:text>
  <txt:text id="country-CO">Colombia</txt:text>
  <txt:text id="country-CR">Costa Rica</txt:text>
  <txt:text id="country-CU">Cuba</txt:text>
  <txt:text id="country-CV">Cabo Verde</txt:text>
  <txt:text id="country-CW">Curaçao</txt:text>
  <txt:text id="country-CX">Christmas Island</txt:text>
  <txt:text id="country-CY">Cyprus</txt:text>
  <txt:text id="country-CZ">Czechia</txt:text>
  <txt:text id="country-DE">Germany</txt:text>
  <txt:text id="country-DJ">Djibouti</txt:text>
  <txt:text id="country-DK">Denmark</txt:text>
  <txt:text id="country-DM">Dominica</txt:text>
  <txt:text id="country-DO">Dominican Republic</txt:text>
  <txt:text id="country-DZ">Algeria</txt:text>
  <txt:text id="country-EC">Ecuador</txt:text>
  <txt:text id="country-EE">Estonia</txt:text>
  <txt:text id="country-EG">Egypt</txt:text>
  <txt:text id="country-EH">Western Sahara</txt:text>
  <txt:text id="country-ER">Eritrea</txt:text>
  <txt:text id="country-ES">Spain</txt:text>
  <txt:text id="country-ET">Ethiopia</txt:text>
  <txt:text id="country-FI">Finland</txt:text>
  <txt:text id="country-FJ">Fiji</txt:text>
  <txt:text id="country-FK">Falkland Islands (Malvinas)</txt:text>
  <txt:text id="country-FM">Micronesia, Federated States of</txt:text>
  <txt:text id="country-FO">Faroe Islands</txt:text>
  <txt:text id="country-FR">France</txt:text>
  <txt:text id="country-GA">Gabon</txt:text>
  <txt:text id="country-GB">United Kingdom</txt:text>
  <txt:text id="country-GD">Grenada</txt:text>
  <txt:text id="country-GE">Georgia</txt:text>
  <txt:text id="country-GF">French Guiana</txt:text>
  <txt:text id="country-GG">Guernsey</txt:text>
  <txt:text id="country-GH">Ghana</txt:text>
  <txt:text id="country-GI">Gibraltar</txt:text>
  <txt:text id="country-GL">Greenland</txt:text>
  <txt:text id="country-GM">Gambia</txt:text>
  <txt:text id="country-GN">Guinea</txt:text>
  <txt:text id="country-GP">Guadeloupe</txt:text>
  <txt:text id="country-GQ">Equatorial Guinea</txt:text>
  <txt:text id="country-GR">Greece</txt:text>
  <txt:text id="country-GS">South Georgia and the South Sandwich Islands</txt:text>
  <txt:text id="country-GT">Guatemala</txt:text>
  <txt:text id="country-GU">Guam</txt:text>
  <txt:text id="country-GW">Guinea-Bissau</txt:text>
  <txt:text id="country-GY">Guyana</txt:text>
  <txt:text id="country-HK">Hong Kong</txt:text>
  <txt:text id="country-HM">Heard Island and McDonald Islands</txt:text>
  <txt:text id="country-HN">Honduras</txt:text>
  <txt:text id="country-HR">Croatia</txt:text>
  <txt:text id="country-HT">Haiti</txt:text>
  <txt:text id="country-HU">Hungary</txt:text>
  <txt:text id="country-ID">Indonesia</txt:text>
  <txt:text id="country-IE">Ireland</txt:text>
  <txt:text id="country-IL">Israel</txt:text>
  <txt:text id="country-IM">Isle of Man</txt:text>
  <txt:text id="country-IN">India</txt:text>
  <txt:text id="country-IO">British Indian Ocean Territory</txt:text>
  <txt:text id="country-IQ">Iraq</txt:text>
  <txt:text id="country-IR">Iran</txt:text>
  <txt:text id="country-IS">Iceland</txt:text>
  <txt:text id="country-IT">Italy</txt:text>
  <txt:text id="country-JE">Jersey</txt:text>
  <txt:text id="country-JM">Jamaica</txt:text>
  <txt:text id="country-JO">Jordan</txt:text>
  <txt:text id="country-JP">Japan</txt:text>
  <txt:text id="country-KE">Kenya</txt:text>
  <txt:text id="country-KG">Kyrgyzstan</txt:text>
  <txt:text id="country-KH">Cambodia</txt:text>
  <txt:text id="country-KI">Kiribati</txt:text>
  <txt:text id="country-KM">Comoros</txt:text>
  <txt:text id="country-KN">Saint Kitts and Nevis</txt:text>
  <txt:text id="country-KP">North Korea</txt:text>
  <txt:text id="country-KR">South Korea</txt:text>
  <txt:text id="country-KW">Kuwait</txt:text>
  <txt:text id="country-KY">Cayman Islands</txt:text>
  <txt:text id="country-KZ">Kazakhstan</txt:text>
  <txt:text id="country-LA">Laos</txt:text>
  <txt:text id="country-LB">Lebanon</txt:text>
  <txt:text id="country-LC">Saint Lucia</txt:text>
  <txt:text id="country-LI">Liechtenstein</txt:text>
  <txt:text id="country-LK">Sri Lanka</txt:text>
  <txt:text id="country-LR">Liberia</txt:text>
  <txt:text id="country-LS">Lesotho</txt:text>
  <txt:text id="country-LT">Lithuania</txt:text>
  <txt:text id="country-LU">Luxembourg</txt:text>
  <txt:text id="country-LV">Latvia</txt:text>
  <txt:text id="country-LY">Libya</txt:text>
  <txt:text id="country-MA">Morocco</txt:text>
  <txt:text id="country-MC">Monaco</txt:text>
  <txt:text id="country-MD">Moldova</txt:text>
  <txt:text id="country-ME">Montenegro</txt:text>
  <txt:text id="country-MF">Saint Martin (French part)</txt:text>
  <txt:text id="country-MG">Madagascar</txt:text>
  <txt:text id="country-MH">Marshall Islands</txt:text>
  <txt:text id="country-MK">North Macedonia</txt:text>
  <txt:text id="country-ML">Mali</txt:text>
  <txt:text id="country-MM">Myanmar</txt:text>
  <txt:text id="country-MN">Mongolia</txt:text>
  <txt:text id="country-MO">Macao</txt:text>
  <txt:text id="country-MP">Northern Mariana Islands</txt:text>
  <txt:text id="country-MQ">Martinique</txt:text>
  <txt:text id="country-MR">Mauritania</txt:text>
  <txt:text id="country-MS">Montserrat</txt:text>
  <txt:text id="country-MT">Malta</txt:text>
  <txt:text id="country-MU">Mauritius</txt:text>
  <txt:text id="country-MV">Maldives</txt:text>
  <txt:text id="country-MW">Malawi</txt:text>
  <txt:text id="country-MX">Mexico</txt:text>
  <txt:text id="country-MY">Malaysia</txt:text>
  <txt:text id="country-MZ">Mozambique</txt:text>
  <txt:text id="country-NA">Namibia</txt:text>
  <txt:text id="country-NC">New Caledonia</txt:text>
  <txt:text id="country-NE">Niger</txt:text>
  <txt:text id="country-NF">Norfolk Island</txt:text>
  <txt:text id="country-NG">Nigeria</txt:text>
  <txt:text id="country-NI">Nicaragua</txt:text>
  <txt:text id="country-NL">Netherlands</txt:text>
  <txt:text id="country-NO">Norway</txt:text>
  <txt:text id="country-NP">Nepal</txt:text>
  <txt:text id="country-NR">Nauru</txt:text>
  <txt:text id="country-NU">Niue</txt:text>
  <txt:text id="country-NZ">New Zealand</txt:text>
  <txt:text id="country-OM">Oman</txt:text>
  <txt:text id="country-PA">Panama</txt:text>
  <txt:text id="country-PE">Peru</txt:text>
  <txt:text id="country-PF">French Polynesia</txt:text>
  <txt:text id="country-PG">Papua New Guinea</txt:text>
  <txt:text id="country-PH">Philippines</txt:text>
  <txt:text id="country-PK">Pakistan</txt:text>
  <txt:text id="country-PL">Poland</txt:text>
  <txt:text id="country-PM">Saint Pierre and Miquelon</txt:text>
  <txt:text id="country-PN">Pitcairn</txt:text>
  <txt:text id="country-PR">Puerto Rico</txt:text>
  <txt:text id="country-PS">Palestine, State of</txt:text>
  <txt:text id="country-PT">Portugal</txt:text>
  <txt:text id="country-PW">Palau</txt:text>
  <txt:text id="country-PY">Paraguay</txt:text>
  <txt:text id="country-QA">Qatar</txt:text>
  <txt:text id="country-RE">Réunion</txt:text>
  <txt:text id="country-RO">Romania</txt:text>
  <txt:text id="country-RS">Serbia</txt:text>
  <txt:text id="country-RU">Russian Federation</txt:text>
  <txt:text id="country-RW">Rwanda</txt:text>
  <txt:text id="country-SA">Saudi Arabia</txt:text>
  <txt:text id="country-SB">Solomon Islands</txt:text>
  <txt:text id="country-SC">Seychelles</txt:text>
  <txt:text id="country-SD">Sudan</txt:text>
  <txt:text id="country-SE">Sweden</txt:text>
  <txt:text id="country-SG">Singapore</txt:text>
  <txt:text id="country-SH">Saint Helena, Ascension and Tristan da Cunha</txt:text>
  <txt:text id="country-SI">Slovenia</txt:text>
  <txt:text id="country-SJ">Svalbard and Jan Mayen</txt:text>
  <txt:text id="country-SK">Slovakia</txt:text>
  <txt:text id="country-SL">Sierra Leone</txt:text>
  <txt:text id="country-SM">San Marino</txt:text>
  <txt:text id="country-SN">Senegal</txt:text>
  <txt:text id="country-SO">Somalia</txt:text>
  <txt:text id="country-SR">Suriname</txt:text>
  <txt:text id="country-SS">South Sudan</txt:text>
  <txt:text id="country-ST">Sao Tome and Principe</txt:text>
  <txt:text id="country-SV">El Salvador</txt:text>
  <txt:text id="country-SX">Sint Maarten (Dutch part)</txt:text>
  <txt:text id="country-SY">Syria</txt:text>
  <txt:text id="country-SZ">Eswatini</txt:text>
  <txt:text id="country-TC">Turks and Caicos Islands</txt:text>
  <txt:text id="country-TD">Chad</txt:text>
  <txt:text id="country-TF">French Southern Territories</txt:text>
  <txt:text id="country-TG">Togo</txt:text>
  <txt:text id="country-TH">Thailand</txt:text>
  <txt:text id="country-TJ">Tajikistan</txt:text>
  <txt:text id="country-TK">Tokelau</txt:text>
  <txt:text id="country-TL">Timor-Leste</txt:text>
  <txt:text id="country-TM">Turkmenistan</txt:text>
  <txt:text id="country-TN">Tunisia</txt:text>
  <txt:text id="country-TO">Tonga</txt:text>
  <txt:text id="country-TR">Türkiye</txt:text>
  <txt:text id="country-TT">Trinidad and Tobago</txt:text>
  <txt:text id="country-TV">Tuvalu</txt:text>
  <txt:text id="country-TW">Taiwan</txt:text>
  <txt:text id="country-TZ">Tanzania</txt:text>
  <txt:text id="country-UA">Ukraine</txt:text>
  <txt:text id="country-UG">Uganda</txt:text>
  <txt:text id="country-UM">United States Minor Outlying Islands</txt:text>
  <txt:text id="country-US">United States</txt:text>
  <txt:text id="country-UY">Uruguay</txt:text>
  <txt:text id="country-UZ">Uzbekistan</txt:text>
  <txt:text id="country-VA">Holy See (Vatican City State)</txt:text>
  <txt:text id="country-VC">Saint Vincent and the Grenadines</txt:text>
  <txt:text id="country-VE">Venezuela</txt:text>
  <txt:text id="country-VG">Virgin Islands, British</txt:text>
  <txt:text id="country-VI">Virgin Islands, U.S.</txt:text>
  <txt:text id="country-VN">Vietnam</txt:text>
  <txt:text id="country-VU">Vanuatu</txt:text>
  <txt:text id="country-WF">Wallis and Futuna</txt:text>
  <txt:text id="country-WS">Samoa</txt:text>
  <txt:text id="country-YE">Yemen</txt:text>
  <txt:text id="country-YT">Mayotte</txt:text>
  <txt:text id="country-ZA">South Africa</txt:text>
  <txt:text id="country-ZM">Zambia</txt:text>
  <txt:text id="country-ZW">Zimbabwe</txt:text>
  <!-- end of countries -->
  <!-- value lists: generated by make_list_texts.py from the catalog description; do not edit -->
  <txt:text id="list-Rating-1">1 star</txt:text>
  <txt:text id="list-Rating-2">2 stars</txt:text>
  <txt:text id="list-Rating-3">3 stars</txt:text>
  <txt:text id="list-Rating-4">4 stars</txt:text>
  <txt:text id="list-Rating-5">5 stars</txt:text>
  <txt:text id="list-Rating-guesthouse">Guesthouse</txt:text>
  <txt:text id="list-Rating-apartment">Apartment</txt:text>
  <txt:text id="list-Rating-hostel">Hostel</txt:text>
  <txt:text id="list-BreakfastIncluded-yes">Breakfast included</txt:text>
  <txt:text id="list-BreakfastIncluded-no">Breakfast not included</txt:text>
  <txt:text id="list-BreakfastIncluded-extra">Breakfast at extra charge</txt:text>
  <txt:text id="list-Payments-cash">Cash</txt:text>
  <txt:text id="list-Payments-visa">Visa</txt:text>
  <txt:text id="list-Payments-mastercard">MasterCard</txt:text>
  <txt:text id="list-Payments-amex">American Express</txt:text>
  <txt:text id="list-Payments-diners">Diners Club</txt:text>
  <txt:text id="list-Payments-maestro">Maestro</txt:text>
  <txt:text id="list-Payments-banktransfer">Bank transfer</txt:text>
  <txt:text id="list-Payments-cheque">Cheque</txt:text>
  <txt:text id="list-FacilitiesAvailable-parking">Parking</txt:text>
  <txt:text id="list-FacilitiesAvailable-garage">Garage</txt:text>
  <txt:text id="list-FacilitiesAvailable-restaurant">Restaurant</txt:text>
  <txt:text id="list-FacilitiesAvailable-bar">Bar</txt:text>
  <txt:text id="list-FacilitiesAvailable-pool">Swimming pool</txt:text>
  <txt:text id="list-FacilitiesAvailable-fitness">Fitness room</txt:text>
  <txt:text id="list-FacilitiesAvailable-sauna">Sauna</txt:text>
  <txt:text id="list-FacilitiesAvailable-internet">Internet access</txt:text>
  <txt:text id="list-FacilitiesAvailable-aircon">Air conditioning</txt:text>
  <txt:text id="list-FacilitiesAvailable-lift">Lift</txt:text>
  <txt:text id="list-FacilitiesAvailable-conference">Conference room</txt:text>
  <txt:text id="list-FacilitiesAvailable-pets">Pets allowed</txt:text>
  <txt:text id="list-FacilitiesAvailable-wheelchair">Wheelchair access</txt:text>
  <txt:text id="list-Language-EN">English</txt:text>
  <txt:text id="list-Language-DE">German</txt:text>
  <txt:text id="list-Language-FR">French</txt:text>
  <txt:text id="list-Language-ES">Spanish</txt:text>
  <txt:text id="list-Language-IT">Italian</txt:text>
  <txt:text id="list-Language-NL">Dutch</txt:text>
  <txt:text id="list-Language-PT">Portuguese</txt:text>
  <txt:text id="list-Language-RU">Russian</txt:text>
  <txt:text id="list-Language-PL">Polish</txt:text>
  <txt:text id="list-RoomCategory-single">Single room</txt:text>
  <txt:text id="list-RoomCategory-double">Double room</txt:text>
  <txt:text id="list-RoomCategory-twin">Twin room</txt:text>
  <txt:text id="list-RoomCategory-triple">Triple room</txt:text>
  <txt:text id="list-RoomCategory-family">Family room</txt:text>
  <txt:text id="list-RoomCategory-suite">Suite</txt:text>
  <txt:text id="list-RoomCategory-apartment">Apartment</txt:text>
  <txt:text id="list-Smoking-nonsmoking">Non-smoking</txt:text>
  <txt:text id="list-Smoking-smoking">Smoking</txt:text>
  <txt:text id="list-Characteristics-bath">Private bathroom</txt:text>
  <txt:text id="list-Characteristics-shower">Shower</txt:text>
  <txt:text id="list-Characteristics-tv">Television</txt:text>
  <txt:text id="list-Characteristics-phone">Telephone</txt:text>
  <txt:text id="list-Characteristics-minibar">Minibar</txt:text>
  <txt:text id="list-Characteristics-balcony">Balcony</txt:text>
  <txt:text id="list-Characteristics-aircon">Air conditioning</txt:text>
  <txt:text id="list-Characteristics-safe">Safe</txt:text>
  <txt:text id="list-Characteristics-internet">Internet access</txt:text>
  <txt:text id="list-Period-day">Day</txt:text>
  <txt:text id="list-Period-week">Week</txt:text>
  <txt:text id="list-Period-month">Month</txt:text>
  <txt:text id="list-Period-quater">Quater</txt:text>
  <txt:text id="list-Period-year">Year</txt:text>
  <txt:text id="list-Period-infinite">Infinite</txt:text>
  <txt:text id="list-TypeOfActivity-manufacturer">Manufacturer</txt:text>
  <txt:text id="list-TypeOfActivity-trading">Trading company</txt:text>
  <txt:text id="list-TypeOfActivity-distributor">Distributor</txt:text>
  <txt:text id="list-TypeOfActivity-agent">Agent</txt:text>
  <txt:text id="list-TypeOfActivity-service">Service provider</txt:text>
  <txt:text id="list-LegalStatus-sole">Sole proprietorship</txt:text>
  <txt:text id="list-LegalStatus-partnership">Partnership</txt:text>
  <txt:text id="list-LegalStatus-limited">Limited company</txt:text>
  <txt:text id="list-LegalStatus-corporation">Corporation</txt:text>
  <txt:text id="list-LegalStatus-cooperative">Cooperative</txt:text>
  <txt:text id="list-LegalStatus-state">State-owned enterprise</txt:text>
  <txt:text id="list-Type-certificate">Certificate</txt:text>
  <txt:text id="list-Type-award">Award</txt:text>
  <txt:text id="list-Type-customer">Customer</txt:text>
  <txt:text id="list-Type-supplier">Supplier</txt:text>
  <txt:text id="list-Type-bank">Bank</txt:text>
  <txt:text id="list-Type-partner">Business partner</txt:text>
  <!-- end of value lists -->

  <!-- Number formats chosen by the text "number-format" of the language. -->
  <xsl:decimal-format name="point" decimal-separator="." grouping-separator=","/>
  <xsl:decimal-format name="comma" decimal-separator="," grouping-separator="."/>
  <xsl:decimal-format name="space" decimal-separator="," grouping-separator="&#160;"/>

  <!-- The texts of the language resource by id: a page asks for several,
       and the processor tests a predicate on every text for each. -->
  <xsl:key name="resource-text" match="/resources/text" use="@id"/>

  <!-- Price schedules by id; those whose prices the public does not see. -->
  <xsl:key name="schedule" match="PriceSchedules/CommonPriceSchedule" use="@ItemId"/>
  <xsl:key name="hidden-schedule" match="PriceSchedules/CommonPriceSchedule[PriceVisibility != 0]"
           use="@ItemId"/>

  <!-- The page document's root element. Paths to the page's parts start
       here rather than at "/": the processor answers a plain absolute path
       by walking the whole document, menu included, while a path from a
       variable goes straight down its children. -->
  <xsl:variable name="page-root" select="/Page"/>

  <!-- The home page's tree item, and the page's items per page (9 unless set). -->
  <xsl:variable name="home-id" select="string(/Page/Home/CommonNames/@TreeItemId)"/>
  <xsl:variable name="per-page">
    <xsl:choose>
      <xsl:when test="number($countonpage) &gt;= 1"><xsl:value-of select="floor($countonpage)"/></xsl:when>
      <xsl:otherwise>9</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="page-number">
    <xsl:choose>
      <xsl:when test="number($pagenum) &gt;= 1"><xsl:value-of select="floor($pagenum)"/></xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <!-- ==== texts ========================================================= -->

  <!-- A member value in the page's language: the value under $lang, else
       the default language's (DEF), else one that belongs to no language.
       Nodes: the member's elements of one object. -->
  <xsl:template name="text">
    <xsl:param name="nodes"/>
    <xsl:value-of select="$nodes[(@LanguageCode = $lang or @LanguageCode = 'DEF' or not(@LanguageCode)) and normalize-space()][1]"/>
  </xsl:template>

  <!-- An item's name (ItemName nodes) as "text" gives it; an item saved
       without a name is called "Untitled", so that its heading and the links
       to it have a text. -->
  <xsl:template name="name-text">
    <xsl:param name="nodes"/>
    <xsl:variable name="own"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$nodes"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="normalize-space($own)"><xsl:value-of select="$own"/></xsl:when>
      <xsl:otherwise><xsl:call-template name="res"><xsl:with-param name="id">untitled</xsl:with-param></xsl:call-template></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "yes" when the text is an e-mail address as the program checks one
       where it is typed: more than two characters, only letters, digits,
       "-", "." and "_" around one "@" that does not begin it, and a letter
       at the end. -->
  <xsl:template name="is-email">
    <xsl:param name="text"/>
    <xsl:variable name="letters">ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz</xsl:variable>
    <xsl:if test="string-length($text) &gt; 2 and translate($text, concat($letters, '0123456789-._@'), '') = ''
                  and contains($text, '@') and not(starts-with($text, '@'))
                  and not(contains(substring-after($text, '@'), '@'))
                  and translate(substring($text, string-length($text)), $letters, '') = ''">yes</xsl:if>
  </xsl:template>

  <!-- An e-mail address as a link to write to; a text that is no address as it is. -->
  <xsl:template name="email-link">
    <xsl:param name="text"/>
    <xsl:variable name="address" select="normalize-space($text)"/>
    <xsl:variable name="valid"><xsl:call-template name="is-email"><xsl:with-param name="text" select="$address"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$valid = 'yes'"><a href="mailto:{$address}"><xsl:value-of select="$address"/></a></xsl:when>
      <xsl:otherwise><xsl:value-of select="$address"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The same, else the value of the members Else that stand in for it. -->
  <xsl:template name="text-else">
    <xsl:param name="nodes"/>
    <xsl:param name="else"/>
    <xsl:variable name="own" select="$nodes[(@LanguageCode = $lang or @LanguageCode = 'DEF' or not(@LanguageCode)) and normalize-space()][1]"/>
    <xsl:choose>
      <xsl:when test="$own"><xsl:value-of select="$own"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$else[(@LanguageCode = $lang or @LanguageCode = 'DEF' or not(@LanguageCode)) and normalize-space()][1]"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The same for a member that holds HTML: written as markup. -->
  <xsl:template name="html">
    <xsl:param name="nodes"/>
    <xsl:value-of disable-output-escaping="yes"
        select="$nodes[(@LanguageCode = $lang or @LanguageCode = 'DEF' or not(@LanguageCode)) and normalize-space()][1]"/>
  </xsl:template>

  <!-- A plain text with its line breaks kept: a line break for each. -->
  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:variable name="t" select="translate($text, '&#13;', '')"/>
    <xsl:choose>
      <xsl:when test="contains($t, '&#10;')">
        <xsl:value-of select="substring-before($t, '&#10;')"/>
        <br/>
        <xsl:call-template name="lines"><xsl:with-param name="text" select="substring-after($t, '&#10;')"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$t"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A text of the language resource, or its built-in English text. -->
  <xsl:template name="res">
    <xsl:param name="id"/>
    <xsl:variable name="wanted" select="string($id)"/>
    <!-- "1" and the text when the resource has it (an empty text too). -->
    <xsl:variable name="own">
      <xsl:for-each select="$resource">
        <xsl:variable name="text" select="key('resource-text', $wanted)"/>
        <xsl:if test="$text">1<xsl:value-of select="$text"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="string($own)"><xsl:value-of select="substring($own, 2)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="document('')/*/txt:text[@id = $id]"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text of a list member: the text of its code in the page's
       language ("list-" Member "-" code, of the language resource, else
       built in), else the list's caption, else the stored code. -->
  <xsl:template name="list-text">
    <xsl:param name="node"/>
    <xsl:variable name="id" select="concat('list-', local-name($node), '-', normalize-space($node))"/>
    <xsl:variable name="own">
      <xsl:for-each select="$resource">
        <xsl:variable name="text" select="key('resource-text', $id)"/>
        <xsl:if test="$text">1<xsl:value-of select="$text"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="built-in" select="document('')/*/txt:text[@id = $id]"/>
    <xsl:choose>
      <xsl:when test="string($own)"><xsl:value-of select="substring($own, 2)"/></xsl:when>
      <xsl:when test="$built-in"><xsl:value-of select="$built-in"/></xsl:when>
      <xsl:when test="normalize-space($node/@ListValue)"><xsl:value-of select="$node/@ListValue"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$node"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The page's language as an HTML language tag. -->
  <xsl:template name="html-lang">
    <xsl:choose>
      <xsl:when test="string-length($lang) = 2">
        <xsl:value-of select="translate($lang, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
      </xsl:when>
      <xsl:otherwise>en</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The name of the page being generated. -->
  <xsl:template name="page-name">
    <xsl:value-of select="$page-name-text"/>
  </xsl:template>
  <xsl:variable name="page-name-text">
    <xsl:call-template name="name-text">
      <xsl:with-param name="nodes" select="$page-root/Current/CommonNames/ItemName"/>
    </xsl:call-template>
  </xsl:variable>

  <!-- The company's name (a page shows it in several places: found once). -->
  <xsl:template name="company-name">
    <xsl:value-of select="$company-name-text"/>
  </xsl:template>
  <xsl:variable name="company-name-text">
    <xsl:variable name="own">
      <xsl:call-template name="text">
        <xsl:with-param name="nodes" select="$page-root/Company/CommonCompanyInfo/CompanyName"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="normalize-space($own)"><xsl:value-of select="$own"/></xsl:when>
      <!-- A hotel that left the company's name empty: the hotel's name. -->
      <xsl:otherwise>
        <xsl:call-template name="text"><xsl:with-param name="nodes" select="$page-root/Company/HotelInfo/HotelName"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <!-- ==== addresses ===================================================== -->

  <!-- Address of the page of tree item Id (page number 1), in the page's
       language folder; the home page is the language's index page. -->
  <xsl:template name="page-url">
    <xsl:param name="id"/>
    <xsl:choose>
      <xsl:when test="string($id) = $home-id"><xsl:value-of select="concat('index.', $linkext)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($id, '.', $linkext)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Address of page N of the page being generated. -->
  <xsl:template name="page-number-url">
    <xsl:param name="n"/>
    <xsl:choose>
      <xsl:when test="$n &lt;= 1">
        <xsl:call-template name="page-url"><xsl:with-param name="id" select="/Page/@TreeItemId"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="concat(/Page/@TreeItemId, '-', $n, '.', $linkext)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A picture: Ref is a picture member (its nested Image object). Nothing
       when the member names no picture with data. -->
  <xsl:template name="image">
    <xsl:param name="ref"/>
    <xsl:param name="alt"/>
    <xsl:param name="class"/>
    <xsl:param name="lazy" select="true()"/>
    <!-- Before the item id in the file name: a member catalog's pictures are
         published as "member-<code>-<id>", apart from the catalog's own. -->
    <xsl:param name="prefix"/>
    <!-- With Sizes (the width the picture is shown at, as the sizes
         attribute gives it), the picture's large copy is offered beside it:
         a card as wide as a phone's screen takes the large copy, a narrow
         one the picture itself. -->
    <xsl:param name="sizes"/>
    <xsl:variable name="img" select="$ref/Image[ImageData/Size &gt; 0][1]"/>
    <xsl:if test="$img">
      <!-- Offered only when it is a copy a screen shows: at most 1600
           pixels wide and 1 MB (a full-size original is linked, never
           loaded with the page). -->
      <xsl:variable name="large" select="$img/LargeItemId/Image[ImageData/Size &gt; 0][ImageWidth &gt; $img/ImageWidth]
                                         [ImageWidth &lt;= 1600][ImageData/Size &lt;= 1048576][1]"/>
      <img src="../images/{$prefix}{$img/@ItemId}.{$img/ImageData/FileExt}" alt="{$alt}">
        <xsl:if test="$class"><xsl:attribute name="class"><xsl:value-of select="$class"/></xsl:attribute></xsl:if>
        <xsl:if test="$img/ImageWidth &gt; 0 and $img/ImageHeight &gt; 0">
          <xsl:attribute name="width"><xsl:value-of select="$img/ImageWidth"/></xsl:attribute>
          <xsl:attribute name="height"><xsl:value-of select="$img/ImageHeight"/></xsl:attribute>
          <xsl:if test="normalize-space($sizes) and $large">
            <xsl:attribute name="srcset">
              <xsl:value-of select="concat('../images/', $prefix, $img/@ItemId, '.', $img/ImageData/FileExt, ' ', $img/ImageWidth, 'w, ',
                                           '../images/', $prefix, $large/@ItemId, '.', $large/ImageData/FileExt, ' ', $large/ImageWidth, 'w')"/>
            </xsl:attribute>
            <xsl:attribute name="sizes"><xsl:value-of select="$sizes"/></xsl:attribute>
          </xsl:if>
        </xsl:if>
        <xsl:if test="$lazy"><xsl:attribute name="loading">lazy</xsl:attribute></xsl:if>
      </img>
    </xsl:if>
  </xsl:template>

  <!-- A photo in a page's column (its half beside the text on a wide
       screen): the picture itself, with its large copy offered to screens
       that show it wider, linked to Full (by default its large copy), the
       photo at its full size for the visitor who asks for it. -->
  <xsl:template name="photo">
    <xsl:param name="ref"/>
    <xsl:param name="alt"/>
    <xsl:param name="lazy" select="true()"/>
    <xsl:param name="full" select="$ref/Image/LargeItemId/Image[ImageData/Size &gt; 0][1]"/>
    <xsl:variable name="picture">
      <xsl:call-template name="image">
        <xsl:with-param name="ref" select="$ref"/>
        <xsl:with-param name="alt" select="$alt"/>
        <xsl:with-param name="lazy" select="$lazy"/>
        <xsl:with-param name="sizes">(min-width: 48rem) 36rem, 100vw</xsl:with-param>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$full"><a href="../images/{$full/@ItemId}.{$full/ImageData/FileExt}"><xsl:copy-of select="$picture"/></a></xsl:when>
      <xsl:otherwise><xsl:copy-of select="$picture"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ==== amounts ======================================================= -->

  <!-- The currencies whose amounts have no decimals (PayPal refuses
       decimals in them), each between spaces. -->
  <xsl:variable name="zero-decimal-currencies" select="' HUF JPY TWD '"/>

  <!-- An amount in the language's number format, with two decimals (none
       for a whole amount in a currency without decimals), then its
       currency code. -->
  <xsl:template name="amount">
    <xsl:param name="value"/>
    <xsl:param name="currency"/>
    <xsl:variable name="format">
      <xsl:call-template name="res"><xsl:with-param name="id">number-format</xsl:with-param></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="whole" select="$value = floor($value) and contains($zero-decimal-currencies, concat(' ', normalize-space($currency), ' '))"/>
    <xsl:choose>
      <xsl:when test="$format = 'comma' and $whole"><xsl:value-of select="format-number($value, '#.##0', 'comma')"/></xsl:when>
      <xsl:when test="$format = 'comma'"><xsl:value-of select="format-number($value, '#.##0,00', 'comma')"/></xsl:when>
      <xsl:when test="$format = 'space' and $whole"><xsl:value-of select="format-number($value, '#&#160;##0', 'space')"/></xsl:when>
      <xsl:when test="$format = 'space'"><xsl:value-of select="format-number($value, '#&#160;##0,00', 'space')"/></xsl:when>
      <xsl:when test="$whole"><xsl:value-of select="format-number($value, '#,##0', 'point')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($value, '#,##0.00', 'point')"/></xsl:otherwise>
    </xsl:choose>
    <xsl:if test="normalize-space($currency)">
      <xsl:value-of select="concat('&#160;', $currency)"/>
    </xsl:if>
  </xsl:template>

  <!-- An amount as forms send it: "." before the decimals, no grouping,
       and the decimals of its currency (none in HUF, JPY and TWD). -->
  <xsl:template name="plain-amount">
    <xsl:param name="value"/>
    <xsl:param name="currency"/>
    <xsl:choose>
      <xsl:when test="contains($zero-decimal-currencies, concat(' ', normalize-space($currency), ' '))"><xsl:value-of select="format-number($value, '0', 'point')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($value, '0.00', 'point')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The one currency a hotel shows its season prices in for the page's
       language (the booking site's "OnlyCurrencyForLanguage"); empty: every
       currency. A room without a price in it shows all of its prices. -->
  <xsl:variable name="hotel-currency" select="normalize-space($page-root/Company/ZOZHotelInfo/OnlyCurrencyForLanguage[@LanguageCode = $lang])"/>
  <xsl:variable name="catalog-currency" select="normalize-space($page-root/DefaultCurrency/CatalogProperty/PropertyValue)"/>

  <!-- The currency of a price row: its schedule's, else the catalog's default. -->
  <xsl:template name="row-currency">
    <xsl:param name="row"/>
    <xsl:variable name="own" select="key('schedule', $row/PriceSchedule/@ItemId)/CurrencyCode"/>
    <xsl:choose>
      <xsl:when test="normalize-space($own)"><xsl:value-of select="$own"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$page-root/DefaultCurrency/CatalogProperty/PropertyValue"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The schedules the public sees, in the order of the schedules' tree;
       the first is the retail schedule, whose price for one piece is the
       product's price on cards and in the cart. -->
  <xsl:variable name="public-schedules" select="$page-root/PriceSchedules/CommonPriceSchedule[not(PriceVisibility != 0)]"/>
  <xsl:variable name="retail-schedule" select="string($public-schedules[1]/@ItemId)"/>

  <!-- The retail price of a product (its Prices object) for one piece:
       the lowest of the retail schedule's rows without a minimum quantity
       above one, with "from" when those rows differ. Without such a row,
       the lowest public price for one piece, else the lowest public price;
       "Price on request" when no public row has a price. -->
  <xsl:template name="price-summary">
    <xsl:param name="prices"/>
    <xsl:variable name="rows" select="$prices/Price/Price[not(key('hidden-schedule', PriceSchedule/@ItemId))]"/>
    <xsl:variable name="all-priced" select="$rows[PriceValue &gt; 0][not(IsRequestForQuote = 1)]"/>
    <xsl:variable name="one" select="$all-priced[not(MinimumQuantity &gt; 1)]"/>
    <xsl:variable name="retail-one" select="$one[PriceSchedule/@ItemId = $retail-schedule]"/>
    <xsl:variable name="priced" select="$retail-one | $one[not($retail-one)] | $all-priced[not($one)]"/>
    <xsl:choose>
      <xsl:when test="$priced">
        <p class="price">
          <xsl:if test="$priced[PriceValue != $priced[1]/PriceValue]">
            <span class="price-from"><xsl:call-template name="res"><xsl:with-param name="id">price-from</xsl:with-param></xsl:call-template></span>
            <xsl:text> </xsl:text>
          </xsl:if>
          <xsl:for-each select="$priced">
            <xsl:sort select="PriceValue" data-type="number"/>
            <xsl:if test="position() = 1">
              <xsl:call-template name="amount">
                <xsl:with-param name="value" select="PriceValue"/>
                <xsl:with-param name="currency"><xsl:call-template name="row-currency"><xsl:with-param name="row" select="."/></xsl:call-template></xsl:with-param>
              </xsl:call-template>
            </xsl:if>
          </xsl:for-each>
        </p>
      </xsl:when>
      <xsl:when test="$rows">
        <p class="price price-on-request"><xsl:call-template name="res"><xsl:with-param name="id">price-on-request</xsl:with-param></xsl:call-template></p>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- ==== navigation ==================================================== -->

  <!-- The top-level menu entries: the names the navigation rule wrote,
       without the pages their own settings leave out of the navigation.
       The rule writes the level as a plain number; the processor tests an
       attribute of the selected names faster than a predicate on each
       name (the menu holds the current page's siblings too, often a
       hundred names). -->
  <xsl:variable name="menu-top-entries"
      select="$page-root/Menu/CommonNames/@indent[. = '0']/parent::*[not(following-sibling::*[1]/self::CommonWebPage/NotVisible = 1)]"/>

  <!-- The custom links of the main menu's link group (page-links editor) in
       the page's language, else those of the default language. -->
  <xsl:variable name="menu-groups" select="/Page/Menu/LinkGroup[LinkGroup = 'MainMenu']"/>
  <xsl:variable name="menu-own-links" select="$menu-groups/Link[@LanguageCode = $lang]/LinkObject"/>
  <xsl:variable name="menu-custom-links"
      select="$menu-own-links | $menu-groups/Link[@LanguageCode = 'DEF'][not($menu-own-links)]/LinkObject"/>

  <!-- Whether the page has a menu at all (a visible top-level entry, known
       already, spares looking through every entry). -->
  <xsl:template name="menu-entries-exist">
    <xsl:if test="$menu-top-entries
                  or /Page/Menu/CommonNames[not(following-sibling::*[1]/self::CommonWebPage/NotVisible = 1)]
                  or $menu-groups/Link">1</xsl:if>
  </xsl:template>

  <!-- With more top-level entries than a phone shows in a line or two, a
       button that opens and closes the menu on narrow screens. It is a
       check box with its label, so it works without script; the master's
       style rules say below which width the menu collapses behind it
       (class "menu-collapsible" on the navigation). -->
  <xsl:variable name="menu-collapsible" select="count($menu-top-entries) + count($menu-custom-links) &gt; 4"/>
  <xsl:template name="menu-toggle">
    <xsl:if test="$menu-collapsible">
      <input type="checkbox" id="menu-toggle" class="menu-toggle"/>
      <label for="menu-toggle" class="menu-button">
        <span class="menu-button-icon" aria-hidden="true"></span>
        <xsl:call-template name="res"><xsl:with-param name="id">menu</xsl:with-param></xsl:call-template>
      </label>
    </xsl:if>
  </xsl:template>

  <!-- The class of the main navigation element. -->
  <xsl:template name="menu-class">
    <xsl:text>site-nav</xsl:text>
    <xsl:if test="$menu-collapsible"><xsl:text> menu-collapsible</xsl:text></xsl:if>
  </xsl:template>

  <!-- One menu link; the current page is marked for assistive technology,
       the pages on its path for the eye. -->
  <xsl:template name="menu-link">
    <xsl:param name="entry"/>
    <a>
      <xsl:attribute name="href">
        <xsl:call-template name="page-url"><xsl:with-param name="id" select="$entry/@TreeItemId"/></xsl:call-template>
      </xsl:attribute>
      <xsl:choose>
        <xsl:when test="$entry/@TreeItemId = /Page/@TreeItemId">
          <xsl:attribute name="aria-current">page</xsl:attribute>
        </xsl:when>
        <xsl:when test="$entry/@TreeItemId = /Page/Breadcrumbs/CommonNames/@TreeItemId">
          <xsl:attribute name="class">on-path</xsl:attribute>
        </xsl:when>
      </xsl:choose>
      <xsl:call-template name="name-text"><xsl:with-param name="nodes" select="$entry/ItemName"/></xsl:call-template>
    </a>
  </xsl:template>

  <!-- The custom links of the main menu's link group (page-links editor). -->
  <xsl:template name="custom-links">
    <xsl:for-each select="$menu-custom-links">
      <xsl:variable name="is-page"><xsl:call-template name="text"><xsl:with-param name="nodes" select="IsPageLink"/></xsl:call-template></xsl:variable>
      <xsl:variable name="page" select="(PageItemId[@LanguageCode = $lang] | PageItemId[@LanguageCode = 'DEF'])[@ItemId][1]"/>
      <li>
        <xsl:choose>
          <xsl:when test="$is-page = '1' and $page">
            <a>
              <xsl:attribute name="href"><xsl:call-template name="page-url"><xsl:with-param name="id" select="$page/@ItemId"/></xsl:call-template></xsl:attribute>
              <xsl:call-template name="text"><xsl:with-param name="nodes" select="$page/CommonNames/ItemName"/></xsl:call-template>
            </a>
          </xsl:when>
          <xsl:otherwise>
            <a>
              <xsl:attribute name="href"><xsl:call-template name="text"><xsl:with-param name="nodes" select="URL"/></xsl:call-template></xsl:attribute>
              <xsl:call-template name="text"><xsl:with-param name="nodes" select="Caption"/></xsl:call-template>
            </a>
          </xsl:otherwise>
        </xsl:choose>
      </li>
    </xsl:for-each>
  </xsl:template>

  <!-- The top level of the menu as one list. -->
  <xsl:template name="menu-top-level">
    <ul class="menu">
      <xsl:for-each select="$menu-top-entries">
        <li><xsl:call-template name="menu-link"><xsl:with-param name="entry" select="."/></xsl:call-template></li>
      </xsl:for-each>
      <xsl:call-template name="custom-links"/>
    </ul>
  </xsl:template>

  <!-- The menu as nested lists: the top level with the current page's path
       opened. -->
  <xsl:template name="menu-tree">
    <ul class="menu-tree">
      <xsl:apply-templates mode="menu-tree" select="$menu-top-entries"/>
      <xsl:call-template name="custom-links"/>
    </ul>
  </xsl:template>

  <!-- A menu entry with its sub-entries: the following entries one level
       deeper up to the next entry at this level or above. -->
  <xsl:template match="CommonNames" mode="menu-tree">
    <xsl:variable name="indent" select="number(@indent)"/>
    <xsl:variable name="id" select="generate-id()"/>
    <xsl:variable name="children"
        select="following-sibling::CommonNames[number(@indent) = $indent + 1]
                [generate-id(preceding-sibling::CommonNames[number(@indent) &lt;= $indent][1]) = $id]
                [not(following-sibling::*[1]/self::CommonWebPage/NotVisible = 1)]"/>
    <li>
      <!-- An entry whose sub-entries are shown (the current page's path) is
           "open": a style that lays the menu out in a row can give its
           sub-entries a row of their own. -->
      <xsl:if test="$children"><xsl:attribute name="class">open</xsl:attribute></xsl:if>
      <xsl:call-template name="menu-link"><xsl:with-param name="entry" select="."/></xsl:call-template>
      <xsl:if test="$children">
        <ul><xsl:apply-templates select="$children" mode="menu-tree"/></ul>
      </xsl:if>
    </li>
  </xsl:template>

  <!-- The pages below the current one that its body does not link to
       already (a product line lists its products, not the pages or stories
       made below it): a style whose menu shows the top level only lists
       them here, so that a visitor reaches every page it publishes. -->
  <xsl:key name="linked-by-body" match="Page/*[not(self::Menu or self::Breadcrumbs or self::Home or self::Current)]//CommonNames" use="@TreeItemId"/>
  <xsl:template name="sub-page-links">
    <xsl:variable name="current" select="$page-root/Menu/CommonNames[@TreeItemId = /Page/@TreeItemId][1]"/>
    <xsl:if test="$current">
      <xsl:variable name="indent" select="number($current/@indent)"/>
      <xsl:variable name="id" select="generate-id($current)"/>
      <xsl:variable name="children"
          select="$current/following-sibling::CommonNames[number(@indent) = $indent + 1]
                  [generate-id(preceding-sibling::CommonNames[number(@indent) &lt;= $indent][1]) = $id]
                  [not(following-sibling::*[1]/self::CommonWebPage/NotVisible = 1)]
                  [not(key('linked-by-body', @TreeItemId))]"/>
      <xsl:if test="$children">
        <nav class="sub-pages">
          <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">section-navigation</xsl:with-param></xsl:call-template></xsl:attribute>
          <h2 class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">section-navigation</xsl:with-param></xsl:call-template></h2>
          <ul>
            <xsl:for-each select="$children">
              <li><xsl:call-template name="menu-link"><xsl:with-param name="entry" select="."/></xsl:call-template></li>
            </xsl:for-each>
          </ul>
        </nav>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- The trail from the home page to the current page; none on the home page. -->
  <xsl:template name="breadcrumbs">
    <xsl:variable name="trail" select="$page-root/Breadcrumbs/CommonNames"/>
    <xsl:if test="count($trail) &gt; 1 or ($trail and $home-id != '' and not($trail/@TreeItemId = $home-id))">
      <nav class="breadcrumbs">
        <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">breadcrumb</xsl:with-param></xsl:call-template></xsl:attribute>
        <ol>
          <xsl:if test="$home-id != '' and not($trail/@TreeItemId = $home-id)">
            <!-- The home page by its own name, as the menu and the trail of
                 the pages below it name it. -->
            <li><a href="{concat('index.', $linkext)}"><xsl:call-template name="name-text"><xsl:with-param name="nodes" select="$page-root/Home/CommonNames/ItemName"/></xsl:call-template></a></li>
          </xsl:if>
          <xsl:for-each select="$trail">
            <xsl:sort select="@Level" data-type="number" order="descending"/>
            <li>
              <xsl:choose>
                <xsl:when test="position() = last()">
                  <span aria-current="page"><xsl:call-template name="name-text"><xsl:with-param name="nodes" select="ItemName"/></xsl:call-template></span>
                </xsl:when>
                <xsl:otherwise>
                  <xsl:call-template name="menu-link"><xsl:with-param name="entry" select="."/></xsl:call-template>
                </xsl:otherwise>
              </xsl:choose>
            </li>
          </xsl:for-each>
        </ol>
      </nav>
    </xsl:if>
  </xsl:template>

  <!-- Links to the pages of a list shown Per-page entries at a time. -->
  <xsl:template name="pager">
    <xsl:param name="total"/>
    <xsl:variable name="pages" select="ceiling($total div $per-page)"/>
    <xsl:if test="$pages &gt; 1">
      <nav class="pager">
        <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">pages</xsl:with-param></xsl:call-template></xsl:attribute>
        <ul>
          <xsl:if test="$page-number &gt; 1">
            <li><a rel="prev">
              <xsl:attribute name="href"><xsl:call-template name="page-number-url"><xsl:with-param name="n" select="$page-number - 1"/></xsl:call-template></xsl:attribute>
              <xsl:call-template name="res"><xsl:with-param name="id">previous-page</xsl:with-param></xsl:call-template>
            </a></li>
          </xsl:if>
          <xsl:call-template name="pager-numbers">
            <xsl:with-param name="n" select="1"/>
            <xsl:with-param name="last" select="$pages"/>
          </xsl:call-template>
          <xsl:if test="$page-number &lt; $pages">
            <li><a rel="next">
              <xsl:attribute name="href"><xsl:call-template name="page-number-url"><xsl:with-param name="n" select="$page-number + 1"/></xsl:call-template></xsl:attribute>
              <xsl:call-template name="res"><xsl:with-param name="id">next-page</xsl:with-param></xsl:call-template>
            </a></li>
          </xsl:if>
        </ul>
      </nav>
    </xsl:if>
  </xsl:template>

  <xsl:template name="pager-numbers">
    <xsl:param name="n"/>
    <xsl:param name="last"/>
    <li>
      <xsl:choose>
        <xsl:when test="$n = $page-number">
          <span aria-current="page"><xsl:value-of select="$n"/></span>
        </xsl:when>
        <xsl:otherwise>
          <a>
            <xsl:attribute name="href"><xsl:call-template name="page-number-url"><xsl:with-param name="n" select="$n"/></xsl:call-template></xsl:attribute>
            <xsl:attribute name="aria-label">
              <xsl:call-template name="res"><xsl:with-param name="id">page</xsl:with-param></xsl:call-template>
              <xsl:value-of select="concat(' ', $n)"/>
            </xsl:attribute>
            <xsl:value-of select="$n"/>
          </a>
        </xsl:otherwise>
      </xsl:choose>
    </li>
    <xsl:if test="$n &lt; $last">
      <xsl:call-template name="pager-numbers">
        <xsl:with-param name="n" select="$n + 1"/>
        <xsl:with-param name="last" select="$last"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Whether entry Position of a paged list is on the current page. -->
  <xsl:template name="on-this-page">
    <xsl:param name="position"/>
    <xsl:if test="$position &gt; ($page-number - 1) * $per-page and $position &lt;= $page-number * $per-page">1</xsl:if>
  </xsl:template>

  <!-- ==== page parts ==================================================== -->

  <!-- The document head shared by every style: title, description, the
       style's colour and font sheets. The master adds its own style rules. -->
  <!-- ==== languages ===================================================
       The site's languages are the catalog's data languages (the masters'
       "SiteLanguages" rule); each is published into the folder named by
       its code, where every page has the same file name. -->
  <xsl:variable name="site-languages" select="$page-root/SiteLanguages/Languages/LangCode[normalize-space()]"/>
  <!-- The published site's address without its closing "/" (the masters'
       "PublishedSite" rule); empty when the catalog does not know it. -->
  <xsl:variable name="published-site">
    <xsl:call-template name="without-closing-slash">
      <xsl:with-param name="text" select="normalize-space($page-root/PublishedSite/CatalogProperty/PropertyValue)"/>
    </xsl:call-template>
  </xsl:variable>
  <xsl:template name="without-closing-slash">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="substring($text, string-length($text)) = '/'">
        <xsl:call-template name="without-closing-slash"><xsl:with-param name="text" select="substring($text, 1, string-length($text) - 1)"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="string($text) and not(contains($text, '://'))"><xsl:value-of select="concat('http://', $text)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A language code as an HTML language tag ("de"). -->
  <xsl:template name="language-tag">
    <xsl:param name="code"/>
    <xsl:value-of select="translate(normalize-space($code), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
  </xsl:template>

  <!-- A language's name in that language; its code when not listed here. -->
  <xsl:template name="language-name">
    <xsl:param name="code"/>
    <xsl:variable name="c" select="translate(normalize-space($code), 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')"/>
    <xsl:choose>
      <xsl:when test="$c = 'EN'">English</xsl:when>
      <xsl:when test="$c = 'DE'">Deutsch</xsl:when>
      <xsl:when test="$c = 'FR'">Français</xsl:when>
      <xsl:when test="$c = 'ES'">Español</xsl:when>
      <xsl:when test="$c = 'IT'">Italiano</xsl:when>
      <xsl:when test="$c = 'NL'">Nederlands</xsl:when>
      <xsl:when test="$c = 'PT'">Português</xsl:when>
      <xsl:when test="$c = 'EL'">Ελληνικά</xsl:when>
      <xsl:when test="$c = 'RU'">Русский</xsl:when>
      <xsl:when test="$c = 'PL'">Polski</xsl:when>
      <xsl:when test="$c = 'CS'">Čeština</xsl:when>
      <xsl:when test="$c = 'HU'">Magyar</xsl:when>
      <xsl:when test="$c = 'SV'">Svenska</xsl:when>
      <xsl:when test="$c = 'DA'">Dansk</xsl:when>
      <xsl:when test="$c = 'FI'">Suomi</xsl:when>
      <xsl:when test="$c = 'NO'">Norsk</xsl:when>
      <xsl:when test="$c = 'TR'">Türkçe</xsl:when>
      <xsl:when test="$c = 'JA'">日本語</xsl:when>
      <xsl:when test="$c = 'ZH'">中文</xsl:when>
      <xsl:otherwise><xsl:value-of select="$c"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The address of this page (this page number) in the language Code:
       the same file in that language's folder; a full address when the
       site's address is known. -->
  <xsl:template name="language-url">
    <xsl:param name="code"/>
    <xsl:param name="full" select="false()"/>
    <xsl:variable name="here"><xsl:call-template name="page-number-url"><xsl:with-param name="n" select="number($pagenum)"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$full and string($published-site)"><xsl:value-of select="concat($published-site, '/', normalize-space($code), '/', $here)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="concat('../', normalize-space($code), '/', $here)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The alternates of this page in the site's languages, for search engines. -->
  <xsl:template name="language-alternates">
    <xsl:if test="count($site-languages) &gt; 1">
      <xsl:for-each select="$site-languages">
        <link rel="alternate">
          <xsl:attribute name="hreflang"><xsl:call-template name="language-tag"><xsl:with-param name="code" select="."/></xsl:call-template></xsl:attribute>
          <xsl:attribute name="href"><xsl:call-template name="language-url"><xsl:with-param name="code" select="."/><xsl:with-param name="full" select="true()"/></xsl:call-template></xsl:attribute>
        </link>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- The language link of the masters: this page in each other language
       of the site, named in that language. -->
  <xsl:template name="language-links">
    <xsl:variable name="others" select="$site-languages[normalize-space(.) != $lang]"/>
    <xsl:if test="$others">
      <nav class="language-links">
        <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">languages</xsl:with-param></xsl:call-template></xsl:attribute>
        <ul>
          <xsl:for-each select="$others">
            <xsl:variable name="tag"><xsl:call-template name="language-tag"><xsl:with-param name="code" select="."/></xsl:call-template></xsl:variable>
            <li>
              <a hreflang="{$tag}" lang="{$tag}">
                <xsl:attribute name="href"><xsl:call-template name="language-url"><xsl:with-param name="code" select="."/></xsl:call-template></xsl:attribute>
                <xsl:call-template name="language-name"><xsl:with-param name="code" select="."/></xsl:call-template>
              </a>
            </li>
          </xsl:for-each>
        </ul>
      </nav>
    </xsl:if>
  </xsl:template>

  <!-- The head of the page: its title, description and keywords, the
       meta tags of its "Meta Tags" tab, the style's sheets and the page in
       the other languages. Each group of meta tags is the page's own when
       it keeps values of its own, else that of the nearest page above it
       that does ("Use parent's properties"): the master's PageHead rule
       writes the page's and its ancestors' objects, the page's first. -->
  <xsl:template name="head-content">
    <meta name="viewport" content="width=device-width, initial-scale=1"/>
    <xsl:variable name="name"><xsl:call-template name="page-name"/></xsl:variable>
    <!-- A hotel's meta tags stand for the home page's own when it has none. -->
    <xsl:variable name="hotel-meta" select="$page-root/Company/ZOZHotelInfo[string(/Page/@TreeItemId) = $home-id]"/>
    <xsl:variable name="title">
      <xsl:call-template name="text-else"><xsl:with-param name="nodes" select="$page-root/Current/CommonWebPage/Title"/><xsl:with-param name="else" select="$hotel-meta/Title"/></xsl:call-template>
    </xsl:variable>
    <!-- A page without a title of its own is named with the title of the
         nearest page above it that has one, else with the company. -->
    <xsl:variable name="site-title">
      <xsl:call-template name="text"><xsl:with-param name="nodes" select="$head-ancestors[self::CommonWebPage]/Title"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="company"><xsl:call-template name="company-name"/></xsl:variable>
    <xsl:variable name="above">
      <xsl:choose>
        <xsl:when test="normalize-space($site-title)"><xsl:value-of select="$site-title"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$company"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <title>
      <xsl:choose>
        <xsl:when test="normalize-space($title)"><xsl:value-of select="$title"/></xsl:when>
        <xsl:when test="normalize-space($above) and normalize-space($name) and $name != $above">
          <xsl:value-of select="concat($name, ' | ', $above)"/>
        </xsl:when>
        <xsl:when test="normalize-space($name)"><xsl:value-of select="$name"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$above"/></xsl:otherwise>
      </xsl:choose>
    </title>
    <!-- The description: the page's own, else (unless the page keeps its own
         values, an empty one too) that of the nearest page above it. -->
    <xsl:variable name="own-description">
      <xsl:call-template name="text-else"><xsl:with-param name="nodes" select="$page-root/Current/CommonWebPage/MetaDescription"/><xsl:with-param name="else" select="$hotel-meta/MetaDescription"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="description">
      <xsl:choose>
        <xsl:when test="normalize-space($own-description) or $page-root/Current/CommonWebPage/NotUseParentProperties = 1">
          <xsl:value-of select="$own-description"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="text"><xsl:with-param name="nodes" select="$head-ancestors[self::CommonWebPage]/MetaDescription"/></xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:if test="normalize-space($description)">
      <meta name="description" content="{normalize-space($description)}"/>
    </xsl:if>
    <xsl:variable name="keywords"><xsl:call-template name="head-keywords"><xsl:with-param name="hotel-meta" select="$hotel-meta"/></xsl:call-template></xsl:variable>
    <xsl:if test="normalize-space($keywords)">
      <meta name="keywords" content="{normalize-space($keywords)}"/>
    </xsl:if>
    <xsl:call-template name="head-meta-tags"/>
    <xsl:variable name="icon" select="$page-root/Company/CommonCompanyInfo/CompanyIcon/Image[ImageData/Size &gt; 0][1]"/>
    <xsl:if test="$icon">
      <link rel="icon" href="../images/{$icon/@ItemId}.{$icon/ImageData/FileExt}"/>
    </xsl:if>
    <xsl:if test="number($css) &gt; 0"><link rel="stylesheet" href="../css/{$css}.css"/></xsl:if>
    <xsl:if test="number($css2) &gt; 0"><link rel="stylesheet" href="../css/{$css2}.css"/></xsl:if>
    <xsl:call-template name="language-alternates"/>
  </xsl:template>

  <!-- The objects of the pages above the page (nearest first), and the
       group of meta tags in force for the page: its own, else the nearest
       above it that keeps its own. -->
  <xsl:variable name="page-tree-id" select="string($page-root/@TreeItemId)"/>
  <xsl:variable name="head-ancestors" select="$page-root/PageHead/*[@TreeItemId != $page-tree-id]"/>
  <xsl:variable name="head-document" select="$page-root/PageHead/WebDocument[NotUseParentProperties = 1][1]"/>
  <xsl:variable name="head-languages" select="$page-root/PageHead/DocumentLanguages[NotUseParentProperties = 1][1]"/>
  <xsl:variable name="head-search" select="$page-root/PageHead/SearchEngine[NotUseParentProperties = 1][1]"/>
  <xsl:variable name="head-other" select="$page-root/PageHead/WebDocumentOther[NotUseParentProperties = 1][1]"/>
  <!-- The page's transitions, else the site's (the catalog options). -->
  <xsl:variable name="page-effects" select="$page-root/PageHead/IEEffects[NotUseParentProperties = 1][1]"/>
  <xsl:variable name="head-effects" select="$page-effects | $page-root/Company/IEEffects[not($page-effects)][Enter != 0 or Exit != 0]"/>

  <!-- The page's keywords, then those of the pages above it for as long as
       none says not to include its parent's ("UseParentKeywords" 1); a
       keyword a line, written apart by commas. -->
  <xsl:template name="head-keywords">
    <xsl:param name="hotel-meta"/>
    <xsl:variable name="own" select="$page-root/PageHead/CommonKeywords[@TreeItemId = $page-tree-id]"/>
    <xsl:variable name="lines">
      <xsl:call-template name="text-else"><xsl:with-param name="nodes" select="$own/MetaKeywords"/><xsl:with-param name="else" select="$hotel-meta/MetaKeywords"/></xsl:call-template>
      <xsl:if test="not($own/UseParentKeywords = 1)">
        <xsl:for-each select="$head-ancestors[self::CommonKeywords]">
          <xsl:if test="not(preceding-sibling::CommonKeywords[@TreeItemId != $page-tree-id][UseParentKeywords = 1])">
            <xsl:text>&#10;</xsl:text>
            <xsl:call-template name="text"><xsl:with-param name="nodes" select="MetaKeywords"/></xsl:call-template>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
    </xsl:variable>
    <xsl:call-template name="keyword-list"><xsl:with-param name="text" select="translate($lines, '&#13;', '&#10;')"/></xsl:call-template>
  </xsl:template>

  <!-- Lines of keywords as one list: each line's keywords, the empty lines left out. -->
  <xsl:template name="keyword-list">
    <xsl:param name="text"/>
    <xsl:param name="written" select="false()"/>
    <xsl:variable name="line" select="normalize-space(substring-before(concat($text, '&#10;'), '&#10;'))"/>
    <xsl:variable name="rest" select="substring-after($text, '&#10;')"/>
    <xsl:if test="$line">
      <xsl:if test="$written">, </xsl:if>
      <xsl:value-of select="$line"/>
    </xsl:if>
    <xsl:if test="normalize-space($rest)">
      <xsl:call-template name="keyword-list">
        <xsl:with-param name="text" select="$rest"/>
        <xsl:with-param name="written" select="$written or boolean($line)"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A meta tag named Name (or, with Equiv, an http-equiv one) whose
       content is the member's value in the page's language; nothing when
       it is empty. -->
  <xsl:template name="meta">
    <xsl:param name="name"/>
    <xsl:param name="equiv"/>
    <xsl:param name="nodes"/>
    <xsl:param name="value">
      <xsl:call-template name="text"><xsl:with-param name="nodes" select="$nodes"/></xsl:call-template>
    </xsl:param>
    <xsl:if test="normalize-space($value)">
      <meta>
        <xsl:choose>
          <xsl:when test="$equiv"><xsl:attribute name="http-equiv"><xsl:value-of select="$equiv"/></xsl:attribute></xsl:when>
          <xsl:otherwise><xsl:attribute name="name"><xsl:value-of select="$name"/></xsl:attribute></xsl:otherwise>
        </xsl:choose>
        <xsl:attribute name="content"><xsl:value-of select="normalize-space($value)"/></xsl:attribute>
      </meta>
    </xsl:if>
  </xsl:template>

  <!-- The groups of the "Meta Tags" tab: document facts, languages,
       search-engine hints, transitions, refresh, referral and expiry. -->
  <xsl:template name="head-meta-tags">
    <xsl:variable name="d" select="$head-document"/>
    <xsl:call-template name="meta"><xsl:with-param name="name">author</xsl:with-param><xsl:with-param name="nodes" select="$d/Author"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">reply-to</xsl:with-param><xsl:with-param name="nodes" select="$d/AuthorEmail"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">copyright</xsl:with-param><xsl:with-param name="nodes" select="$d/Copyright"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">publisher</xsl:with-param><xsl:with-param name="nodes" select="$d/Publisher"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">publisher-email</xsl:with-param><xsl:with-param name="nodes" select="$d/PublisherEmail"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">geo.placename</xsl:with-param><xsl:with-param name="nodes" select="$d/Placename"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">contributors</xsl:with-param><xsl:with-param name="nodes" select="$d/Contributors"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">document-class</xsl:with-param><xsl:with-param name="nodes" select="$d/Class"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">document-rights</xsl:with-param><xsl:with-param name="nodes" select="$d/Rights"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">document-type</xsl:with-param><xsl:with-param name="nodes" select="$d/Type"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">document-state</xsl:with-param><xsl:with-param name="nodes" select="$d/State"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">document-distribution</xsl:with-param><xsl:with-param name="nodes" select="$d/Distribution"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">rating</xsl:with-param><xsl:with-param name="nodes" select="$d/Rating"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">document-classification</xsl:with-param><xsl:with-param name="nodes" select="$d/Classification"/></xsl:call-template>

    <!-- The language (a code of the list, else the one typed) and the dialect. -->
    <xsl:variable name="l" select="$head-languages"/>
    <xsl:variable name="language"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$l/Language"/></xsl:call-template></xsl:variable>
    <xsl:call-template name="meta">
      <xsl:with-param name="name">language</xsl:with-param>
      <xsl:with-param name="value">
        <xsl:choose>
          <xsl:when test="normalize-space($language) and $language != 'XXX'">
            <xsl:value-of select="translate($language, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
          </xsl:when>
          <xsl:otherwise><xsl:call-template name="text"><xsl:with-param name="nodes" select="$l/LanguageOther"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
    <xsl:call-template name="meta">
      <xsl:with-param name="equiv">content-language</xsl:with-param>
      <xsl:with-param name="value">
        <xsl:call-template name="text-else"><xsl:with-param name="nodes" select="$l/Dialect"/><xsl:with-param name="else" select="$l/DialectOther"/></xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
    <xsl:if test="$l/CharsetWindowTarget = 1"><meta http-equiv="window-target" content="_top"/></xsl:if>

    <xsl:variable name="s" select="$head-search"/>
    <xsl:call-template name="meta"><xsl:with-param name="name">abstract</xsl:with-param><xsl:with-param name="nodes" select="$s/AtomzAbstract"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="name">target</xsl:with-param><xsl:with-param name="nodes" select="$s/AtomzTarget"/></xsl:call-template>
    <xsl:if test="number($s/Revisit) &gt; 0">
      <meta name="revisit-after" content="{concat(number($s/Revisit), ' days')}"/>
    </xsl:if>
    <xsl:call-template name="meta"><xsl:with-param name="name">robots</xsl:with-param><xsl:with-param name="nodes" select="$s/Robot"/></xsl:call-template>
    <xsl:call-template name="meta"><xsl:with-param name="equiv">cache-control</xsl:with-param><xsl:with-param name="nodes" select="$s/CacheControl"/></xsl:call-template>

    <xsl:call-template name="transition"><xsl:with-param name="event">page-enter</xsl:with-param><xsl:with-param name="effect" select="$head-effects/Enter"/><xsl:with-param name="time" select="$head-effects/EnterTime"/></xsl:call-template>
    <xsl:call-template name="transition"><xsl:with-param name="event">page-exit</xsl:with-param><xsl:with-param name="effect" select="$head-effects/Exit"/><xsl:with-param name="time" select="$head-effects/ExitTime"/></xsl:call-template>

    <!-- Refresh after some seconds (to another address, when one is given),
         the page's address, the generator, no caching, the expiry. -->
    <xsl:variable name="o" select="$head-other"/>
    <xsl:variable name="seconds" select="normalize-space($o/Refresh)"/>
    <xsl:if test="$seconds != '' and number($seconds) &gt;= 0">
      <xsl:variable name="url" select="normalize-space($o/RefreshURL)"/>
      <meta http-equiv="refresh">
        <xsl:attribute name="content">
          <xsl:value-of select="number($seconds)"/>
          <xsl:if test="$url"><xsl:value-of select="concat('; url=', $url)"/></xsl:if>
        </xsl:attribute>
      </meta>
    </xsl:if>
    <xsl:call-template name="meta"><xsl:with-param name="name">url</xsl:with-param><xsl:with-param name="nodes" select="$o/ReferalURL"/></xsl:call-template>
    <xsl:if test="$o/ReferalGenerator = 1"><meta name="generator" content="Tolvex"/></xsl:if>
    <xsl:if test="$o/ReferalPragma = 1"><meta http-equiv="pragma" content="no-cache"/></xsl:if>
    <xsl:if test="$o/Expires = 1 or $o/Expires = 2">
      <xsl:call-template name="meta"><xsl:with-param name="equiv">expires</xsl:with-param><xsl:with-param name="nodes" select="$o/ExpiresValue"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A page transition: Effect 1001 is a blend, another above 0 one of
       the reveal transitions; a time of 0 is the medium one (4 seconds). -->
  <xsl:template name="transition">
    <xsl:param name="event"/>
    <xsl:param name="effect"/>
    <xsl:param name="time"/>
    <xsl:if test="number($effect) &gt; 0">
      <xsl:variable name="duration">
        <xsl:choose>
          <xsl:when test="number($time) &gt; 0"><xsl:value-of select="number($time)"/></xsl:when>
          <xsl:otherwise>4</xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <meta http-equiv="{$event}">
        <xsl:attribute name="content">
          <xsl:choose>
            <xsl:when test="number($effect) = 1001"><xsl:value-of select="concat('blendTrans(Duration=', $duration, ')')"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="concat('revealTrans(Duration=', $duration, ',Transition=', number($effect), ')')"/></xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
      </meta>
    </xsl:if>
  </xsl:template>

  <!-- The body's background picture of the style, when it has one. -->
  <xsl:template name="body-background">
    <xsl:if test="normalize-space($bgimage)">
      <xsl:attribute name="style"><xsl:value-of select="concat(&quot;background-image: url('../images/&quot;, $bgimage, &quot;')&quot;)"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!-- The link that lets keyboard users pass the navigation. -->
  <xsl:template name="skip-link">
    <a class="skip-link" href="#main"><xsl:call-template name="res"><xsl:with-param name="id">skip-link</xsl:with-param></xsl:call-template></a>
  </xsl:template>

  <!-- The company's logo, or its name, leading to the home page. -->
  <xsl:template name="brand">
    <xsl:variable name="company"><xsl:call-template name="company-name"/></xsl:variable>
    <a class="brand" href="{concat('index.', $linkext)}">
      <!-- A hotel's own logo (its editor's "Logo" tab), else the company's. -->
      <xsl:variable name="hotel-logo" select="$page-root/Company/HotelInfo/Logotype[Image/ImageData/Size &gt; 0]"/>
      <xsl:call-template name="image">
        <xsl:with-param name="ref" select="$hotel-logo | $page-root/Company/CommonCompanyInfo/CompanyLogoImage[not($hotel-logo)]"/>
        <xsl:with-param name="alt" select="''"/>
        <xsl:with-param name="class">brand-logo</xsl:with-param>
        <xsl:with-param name="lazy" select="false()"/>
      </xsl:call-template>
      <span class="brand-name"><xsl:value-of select="$company"/></span>
    </a>
  </xsl:template>

  <!-- The name the page's heading shows: on the home page the business's
       name (its page name is mostly just "Home"), else the page's name. -->
  <xsl:template name="heading-name">
    <xsl:variable name="company"><xsl:call-template name="company-name"/></xsl:variable>
    <xsl:choose>
      <xsl:when test="$home-id != '' and string(/Page/@TreeItemId) = $home-id and normalize-space($company)">
        <xsl:value-of select="$company"/>
      </xsl:when>
      <xsl:otherwise><xsl:call-template name="page-name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The page's heading. -->
  <xsl:template name="page-heading">
    <xsl:param name="text"><xsl:call-template name="heading-name"/></xsl:param>
    <h1 class="page-title"><xsl:value-of select="$text"/></h1>
  </xsl:template>

  <!-- The heading of a section of the page (h2 with the given id and the
       text of the language resource), left out when it would only repeat
       the page's heading, as on a page named like its one list. Heading:
       the text of the page's h1. -->
  <xsl:template name="section-heading">
    <xsl:param name="id"/>
    <xsl:param name="res"/>
    <xsl:param name="heading"><xsl:call-template name="heading-name"/></xsl:param>
    <xsl:variable name="text"><xsl:call-template name="res"><xsl:with-param name="id" select="$res"/></xsl:call-template></xsl:variable>
    <xsl:variable name="upper">ABCDEFGHIJKLMNOPQRSTUVWXYZ&#196;&#214;&#220;&#201;&#200;&#192;&#199;&#209;</xsl:variable>
    <xsl:variable name="lower">abcdefghijklmnopqrstuvwxyz&#228;&#246;&#252;&#233;&#232;&#224;&#231;&#241;</xsl:variable>
    <xsl:if test="translate(normalize-space($text), $upper, $lower) != translate(normalize-space($heading), $upper, $lower)">
      <h2 id="{$id}" class="section-title"><xsl:value-of select="$text"/></h2>
    </xsl:if>
  </xsl:template>

  <!-- The page's own text above (top) or below (bottom) the generated part. -->
  <xsl:template name="page-text">
    <xsl:param name="part"/>
    <xsl:variable name="html">
      <xsl:choose>
        <xsl:when test="$part = 'bottom'"><xsl:call-template name="bottom"/></xsl:when>
        <xsl:otherwise><xsl:call-template name="top"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:if test="normalize-space($html)">
      <div class="user-content bodyContent">
        <xsl:choose>
          <xsl:when test="$part = 'bottom'"><xsl:call-template name="bottom"/></xsl:when>
          <xsl:otherwise><xsl:call-template name="top"/></xsl:otherwise>
        </xsl:choose>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- A country's name in the page's language, for its code ("CA"); a
       value that is no known code is shown as it is. -->
  <xsl:template name="country-name">
    <xsl:param name="code"/>
    <xsl:variable name="name">
      <xsl:call-template name="res">
        <xsl:with-param name="id" select="concat('country-', translate($code, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'))"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="string-length($code) = 2 and string($name)"><xsl:value-of select="$name"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A company's address and ways of contact. Info: a CommonCompanyInfo element. -->
  <xsl:template name="contact-details">
    <xsl:param name="info" select="$page-root/Company/CommonCompanyInfo"/>
    <xsl:param name="with-name" select="false()"/>
    <xsl:variable name="city-line" select="normalize-space(concat($info/CompanyAddressPostalCode, ' ', $info/CompanyAddressCity, ' ', $info/CompanyAddressState))"/>
    <address class="contact-details">
      <xsl:if test="$with-name">
        <strong><xsl:call-template name="text"><xsl:with-param name="nodes" select="$info/CompanyName"/></xsl:call-template></strong><br/>
      </xsl:if>
      <xsl:if test="normalize-space($info/CompanyAddressLine1)"><xsl:value-of select="$info/CompanyAddressLine1"/><br/></xsl:if>
      <xsl:if test="normalize-space($info/CompanyAddressLine2)"><xsl:value-of select="$info/CompanyAddressLine2"/><br/></xsl:if>
      <xsl:if test="$city-line"><xsl:value-of select="$city-line"/><br/></xsl:if>
      <xsl:if test="normalize-space($info/CompanyCountry)">
        <xsl:call-template name="country-name"><xsl:with-param name="code" select="normalize-space($info/CompanyCountry)"/></xsl:call-template><br/>
      </xsl:if>
      <xsl:if test="normalize-space($info/CompanyPhone)">
        <xsl:call-template name="res"><xsl:with-param name="id">phone</xsl:with-param></xsl:call-template>
        <xsl:text>: </xsl:text>
        <a href="tel:{translate($info/CompanyPhone, ' ()/-', '')}"><xsl:value-of select="$info/CompanyPhone"/></a><br/>
      </xsl:if>
      <xsl:if test="normalize-space($info/CompanyFax)">
        <xsl:call-template name="res"><xsl:with-param name="id">fax</xsl:with-param></xsl:call-template>
        <xsl:value-of select="concat(': ', $info/CompanyFax)"/><br/>
      </xsl:if>
      <xsl:if test="normalize-space($info/CompanyEmail)">
        <xsl:call-template name="email-link"><xsl:with-param name="text" select="$info/CompanyEmail"/></xsl:call-template><br/>
      </xsl:if>
      <xsl:if test="normalize-space($info/CompanyAlternateURL)">
        <a href="{normalize-space($info/CompanyAlternateURL)}"><xsl:value-of select="$info/CompanyAlternateURL"/></a>
      </xsl:if>
    </address>
  </xsl:template>

  <!-- The footer's copyright line. -->
  <xsl:template name="copyright">
    <p class="copyright">
      <xsl:value-of select="concat('&#169; ', $year, ' ')"/>
      <xsl:call-template name="company-name"/>
      <xsl:text>. </xsl:text>
      <xsl:call-template name="res"><xsl:with-param name="id">all-rights-reserved</xsl:with-param></xsl:call-template>
    </p>
  </xsl:template>

  <!-- A card of a list: picture, linked title, a line of text and a price.
       The whole card is the link's target area; Heading is its level. With
       Placeholder, a card without picture keeps an empty picture area so
       the cards of a grid line up. -->
  <xsl:template name="card">
    <xsl:param name="href"/>
    <xsl:param name="title"/>
    <xsl:param name="picture" select="/.."/>
    <!-- Before the picture's item id in its file name (a member catalog's logo). -->
    <xsl:param name="picture-prefix"/>
    <xsl:param name="text"/>
    <xsl:param name="prices" select="/.."/>
    <xsl:param name="heading">h2</xsl:param>
    <xsl:param name="placeholder" select="false()"/>
    <li class="card">
      <xsl:choose>
        <xsl:when test="$picture/Image[ImageData/Size &gt; 0]">
          <div class="card-media">
            <xsl:call-template name="image">
              <xsl:with-param name="ref" select="$picture"/>
              <xsl:with-param name="alt" select="''"/>
              <xsl:with-param name="prefix" select="$picture-prefix"/>
            </xsl:call-template>
          </div>
        </xsl:when>
        <xsl:when test="$placeholder"><div class="card-media card-media-empty"></div></xsl:when>
      </xsl:choose>
      <div class="card-body">
        <xsl:element name="{$heading}">
          <xsl:attribute name="class">card-title</xsl:attribute>
          <xsl:choose>
            <xsl:when test="normalize-space($href)"><a href="{$href}"><xsl:value-of select="$title"/></a></xsl:when>
            <xsl:otherwise><xsl:value-of select="$title"/></xsl:otherwise>
          </xsl:choose>
        </xsl:element>
        <xsl:if test="normalize-space($text)"><p class="card-text"><xsl:value-of select="$text"/></p></xsl:if>
        <xsl:if test="$prices"><xsl:call-template name="price-summary"><xsl:with-param name="prices" select="$prices"/></xsl:call-template></xsl:if>
      </div>
    </li>
  </xsl:template>

  <!-- The card of the product whose objects the context Entry holds. -->
  <xsl:template name="product-card">
    <xsl:param name="href"/>
    <xsl:param name="heading">h3</xsl:param>
    <xsl:variable name="name"><xsl:call-template name="text"><xsl:with-param name="nodes" select="Product/Name"/></xsl:call-template></xsl:variable>
    <xsl:variable name="description"><xsl:call-template name="text"><xsl:with-param name="nodes" select="Product/Description"/></xsl:call-template></xsl:variable>
    <xsl:call-template name="card">
      <xsl:with-param name="href" select="$href"/>
      <xsl:with-param name="title">
        <xsl:choose>
          <xsl:when test="normalize-space($name)"><xsl:value-of select="$name"/></xsl:when>
          <xsl:otherwise><xsl:call-template name="name-text"><xsl:with-param name="nodes" select="CommonNames/ItemName"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="picture" select="(ProductImages/MainImage[Image] | ProductImages/ThumbnailImage[Image])[1]"/>
      <xsl:with-param name="text">
        <xsl:choose>
          <xsl:when test="string-length($description) &gt; 120"><xsl:value-of select="concat(substring($description, 1, 117), '&#8230;')"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$description"/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="prices" select="Prices"/>
      <xsl:with-param name="heading" select="$heading"/>
      <xsl:with-param name="placeholder" select="true()"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A row of a data list (term and value); nothing for an empty value. -->
  <xsl:template name="fact">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:if test="normalize-space($value)">
      <div class="fact">
        <dt><xsl:call-template name="res"><xsl:with-param name="id" select="$label"/></xsl:call-template></dt>
        <dd><xsl:value-of select="$value"/></dd>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- ==== style rules shared by every style ===============================
       Layout of the page contents that the body templates write. Colours
       and fonts come from the style's colour and font sheets through their
       custom properties; the fallbacks keep a page readable without them. -->
  <xsl:template name="component-css">
    <xsl:text>
*,*::before,*::after{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;min-height:100vh;display:flex;flex-direction:column;background-color:var(--c-bg,#fff);background-repeat:repeat;color:var(--c-text,#1a1a1a)}
body>.site-main,body>.layout{flex:1}
img{max-width:100%;height:auto;border:0}
a{color:var(--c-link,#0b57d0)}
a:hover{color:var(--c-link-hover,#083e94)}
.language-links ul{list-style:none;margin:0;padding:0;display:flex;flex-wrap:wrap;gap:.25rem 1rem}
.language-links a{display:inline-block;padding:.35rem 0}
:focus-visible{outline:3px solid var(--c-focus,#b45309);outline-offset:2px}
.skip-link{position:absolute;left:1rem;top:-10rem;z-index:100;padding:.75rem 1rem;background:var(--c-accent,#0b57d0);color:var(--c-on-accent,#fff);border-radius:.25rem;font-weight:600;text-decoration:none}
.skip-link:focus{top:1rem}
main:focus{outline:none}
.container{width:min(100% - 2rem,72rem);margin-inline:auto}
.page-title{margin:0 0 1rem}
.user-content{margin:0 0 1.5rem}
.user-content img{border-radius:.25rem;height:auto!important}
.user-content table{border-collapse:collapse;max-width:100%}
.user-content td,.user-content th{border:1px solid var(--c-border,#d0d0d0);padding:.4rem .6rem}
.breadcrumbs{margin:0 0 1.25rem;font-size:.9em}
.sub-pages{margin:2rem 0 0;padding-top:1.25rem;border-top:1px solid var(--c-border,#d0d0d0)}
.sub-pages ul{list-style:none;margin:0;padding:0;display:flex;flex-wrap:wrap;gap:.5rem 1.5rem}
.breadcrumbs ol{list-style:none;margin:0;padding:0;display:flex;flex-wrap:wrap;gap:.25rem .5rem}
.breadcrumbs li+li::before{content:"/";margin-right:.5rem;color:var(--c-muted,#555)}
.breadcrumbs [aria-current]{color:var(--c-muted,#555)}
.section{margin:2rem 0}
.section-title{margin:0 0 1rem}
.cards{list-style:none;margin:0 0 1.5rem;padding:0;display:grid;gap:1.25rem;grid-template-columns:repeat(auto-fill,minmax(15rem,1fr))}
.card{position:relative;display:flex;flex-direction:column;background:var(--c-surface,#fff);border:1px solid var(--c-border,#d0d0d0);border-radius:var(--radius,.5rem);overflow:hidden}
.card:focus-within{outline:3px solid var(--c-focus,#b45309);outline-offset:2px}
.card-media{aspect-ratio:4/3;overflow:hidden;background:var(--c-surface-alt,#f3f3f3);display:flex;align-items:center;justify-content:center}
.card-media img{width:100%;height:100%;object-fit:cover}
.card-media-empty{background:linear-gradient(135deg,var(--c-surface-alt,#f3f3f3),var(--c-border,#d0d0d0))}
@media (max-width:30rem){.card-media-empty{display:none}}
.card-body{padding:1rem 1.1rem 1.2rem;display:flex;flex-direction:column;gap:.4rem;flex:1}
.card-title{font-size:1.15em;margin:0}
.card-title a{text-decoration:none;color:inherit}
.card-title a::after{content:"";position:absolute;inset:0}
.card-title a:focus-visible{outline:none}
.card-text{margin:0;color:var(--c-muted,#555)}
.card .price{margin-top:auto}
.price{margin:.25rem 0;font-weight:700;color:var(--c-price,inherit);font-variant-numeric:tabular-nums}
.price-from{font-weight:400;color:var(--c-muted,#555)}
.price-on-request{font-weight:600}
.empty-note{color:var(--c-muted,#555)}
.price-note{margin:0;color:var(--c-muted,#555);font-size:.9em}
.note{margin:0 0 1.5rem;padding:.75rem 1rem;border-left:4px solid var(--c-accent,#0b57d0);border-radius:0 .25rem .25rem 0;background:var(--c-surface-alt,#f3f3f3)}
.pager ul{list-style:none;margin:1.5rem 0;padding:0;display:flex;flex-wrap:wrap;gap:.5rem}
.pager a,.pager span{display:inline-block;min-width:2.75rem;padding:.55rem .8rem;border:1px solid var(--c-border,#d0d0d0);border-radius:.25rem;text-align:center;text-decoration:none}
.pager [aria-current]{background:var(--c-accent,#0b57d0);border-color:var(--c-accent,#0b57d0);color:var(--c-on-accent,#fff);font-weight:700}
.detail{display:grid;gap:2rem;grid-template-columns:1fr;align-items:start;margin:0 0 2rem}
@media (min-width:48rem){.detail{grid-template-columns:minmax(0,1fr) minmax(0,1fr)}}
.detail>:only-child{grid-column:1/-1}
.contact-panel:only-child{max-width:36rem}
.gallery{display:grid;gap:.75rem}
.gallery-main{width:fit-content;max-width:100%;border-radius:var(--radius,.5rem);overflow:hidden}
.gallery-main img{display:block}
.gallery-more{list-style:none;margin:0;padding:0;display:grid;gap:.5rem;grid-template-columns:repeat(auto-fill,minmax(5rem,1fr))}
.gallery-more img{display:block;border-radius:.25rem;aspect-ratio:1;object-fit:cover}
.color{display:inline-flex;align-items:center;gap:.35em;white-space:nowrap}
.swatch{display:inline-block;width:1em;height:1em;border:1px solid var(--c-border,#d0d0d0);border-radius:.2em}
.summary{display:flex;flex-direction:column;gap:.75rem}
.summary .price{font-size:1.5rem}
.summary>.page-title:last-child{margin-bottom:0}
.lead{font-size:1.1em}
.supplier-rows{margin:0 0 1.5rem;padding-left:1.25rem}
.supplier-rows li{margin:0 0 .6rem}
.supplier-other{margin:1rem 0 0}
.product-code{color:var(--c-muted,#555);margin:0}
.facts{display:grid;grid-template-columns:minmax(8rem,max-content) 1fr;gap:.4rem 1.25rem;margin:0}
.fact{display:contents}
.facts dt{font-weight:600}
.facts dd{margin:0}
.data-table{width:100%;border-collapse:collapse;margin:0 0 1.5rem;font-variant-numeric:tabular-nums}
.data-table caption{text-align:left;font-weight:700;padding:0 0 .5rem}
.data-table th,.data-table td{padding:.55rem .75rem;border-bottom:1px solid var(--c-border,#d0d0d0);text-align:left;vertical-align:top}
.data-table thead th{border-bottom-width:2px}
.data-table td.number,.data-table th.number{text-align:right}
.table-scroll{overflow-x:auto}
.data-table small{white-space:nowrap;font-weight:400}
@media (max-width:30rem){
.stack-narrow thead{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap}
.stack-narrow,.stack-narrow tbody,.stack-narrow tr,.stack-narrow th,.stack-narrow td{display:block;width:100%}
.stack-narrow tr{padding:.6rem 0;border-bottom:1px solid var(--c-border,#d0d0d0)}
.stack-narrow th,.stack-narrow td{border:0;padding:.15rem 0}
.stack-narrow td{display:flex;justify-content:space-between;gap:1rem;text-align:right}
.stack-narrow td[data-label]::before{content:attr(data-label);text-align:left}
.stack-narrow td:empty{display:none}
}
.tags{list-style:none;margin:0 0 .75rem;padding:0;display:flex;flex-wrap:wrap;gap:.4rem}
.tags li{padding:.2rem .65rem;border:1px solid var(--c-border,#d0d0d0);border-radius:999px;background:var(--c-surface,#fff)}
.contact-details{font-style:normal;line-height:1.7}
.panel{background:var(--c-surface,#fff);border:1px solid var(--c-border,#d0d0d0);border-radius:var(--radius,.5rem);padding:1.25rem 1.5rem}
.story{padding:0 0 1.5rem;margin:0 0 1.5rem;border-bottom:1px solid var(--c-border,#d0d0d0)}
.story:last-child{border-bottom:0}
.menu-toggle,.menu-button{display:none}
.menu-button{align-items:center;gap:.6rem;min-height:2.75rem;padding:.45rem .9rem;border:1px solid currentColor;border-radius:.35rem;font-weight:600;line-height:1;cursor:pointer;user-select:none}
.menu-button-icon,.menu-button-icon::before,.menu-button-icon::after{display:block;width:1.1rem;height:2px;background:currentColor}
.menu-button-icon{position:relative}
.menu-button-icon::before,.menu-button-icon::after{content:"";position:absolute;left:0}
.menu-button-icon::before{top:-6px}
.menu-button-icon::after{top:6px}
.menu-toggle:checked+.menu-button .menu-button-icon{background:transparent}
.menu-toggle:checked+.menu-button .menu-button-icon::before{top:0;transform:rotate(45deg)}
.menu-toggle:checked+.menu-button .menu-button-icon::after{top:0;transform:rotate(-45deg)}
.menu-toggle:focus-visible+.menu-button{outline:3px solid var(--c-focus,#b45309);outline-offset:2px}
.buy{display:flex;flex-direction:column;gap:.6rem;margin:1rem 0}
.cart-form{display:flex;flex-wrap:wrap;align-items:center;gap:.5rem 1rem;margin:0}
.buy .cart-form:not(.cart-view)+.cart-form:not(.cart-view){padding-top:.6rem;border-top:1px solid var(--c-border,#ddd)}
.cart-variant{flex:1 1 10rem}
.cart-variant small{display:block;color:var(--c-muted,#555)}
.cart-price{font-weight:700;font-variant-numeric:tabular-nums}
.cart-choice{display:flex;flex-direction:column;gap:.2rem;font-size:.9em}
.cart-choice select{min-height:2.75rem;padding:.3rem .5rem;font:inherit}
.button{display:inline-flex;align-items:center;justify-content:center;min-height:2.75rem;padding:.5rem 1.1rem;border:2px solid var(--c-accent,#0b57d0);border-radius:.35rem;background:var(--c-accent,#0b57d0);color:var(--c-on-accent,#fff);font:inherit;font-weight:600;text-decoration:none;cursor:pointer}
.button:hover{filter:brightness(1.08)}
.button:focus-visible{outline:3px solid var(--c-focus,#b45309);outline-offset:2px}
.button-secondary{background:transparent;color:var(--c-link,#0b57d0)}
.visually-hidden{position:absolute!important;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap}
@media (prefers-reduced-motion:reduce){*{transition:none!important;scroll-behavior:auto!important}}
@media print{.site-header nav,.skip-link,.pager,.site-nav,.sidebar{display:none}body{background:none}}
</xsl:text>
  </xsl:template>

</xsl:stylesheet>
